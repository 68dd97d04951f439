#pragma once

#include "client/sdk/SdkManager.h"

namespace tindra {

/// The bridge where no native SDK exists: ads never ready and never load, events go nowhere and the
/// tracker never reports ready, remote values never arrive (all empty), the country is "US" and the
/// channel "organic". So a start-up that waits for the tracker stays on the loading page.
SdkImplementations MakePlaceholderSdk();

}  // namespace tindra

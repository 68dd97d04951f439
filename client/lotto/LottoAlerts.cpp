/*
 * Shows a toast that counts down to the draw and resumes the caller once that toast has closed.
 */
#include "client/lotto/LottoAlerts.h"

#include "client/lotto/LottoData.h"
#include "client/ui/UIToastPopup.h"

namespace tindra {

engine::Task<void> LottoAlerts::ShowComesIn() {
    auto alert = co_await UIToastPopup::AlertShow(
        "Lotto comes in", "OK", [] { return static_cast<int>(LottoData::Instance().DrawDownTime()); },
        "{0:D2}:{1:D2}", "Please try again later.");
    // A popup that is already gone ends the wait at once.
    if (auto* popup = alert.Get()) co_await popup->WaitForClose();
}

}  // namespace tindra

#pragma once

#include <string>

#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"

namespace tindra {

/// The catalogue: one UIMallProduct per reward, in the server's order; a refused or lost request leaves
/// it empty (a lost one says so with the network tips). Single instance. Template
/// "Prefabs/UI/UIMallProductList". Main thread only.
class UIMallProductList : public UIBasePage {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// The product cell's template.
    std::string productTemplate = "Prefabs/UI/Mall/UIMallProduct";
    engine::Handle<engine::ScrollRect> scrollView;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::Button> backButton;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<void> Load();
};

}  // namespace tindra

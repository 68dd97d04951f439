#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "tests/support/TempFolder.h"

namespace tindra::testing {

/// One entry of a test catalogue. An entry without contents gets no file, so loading it fails.
struct CatalogEntry {
    std::string key;
    std::string contents;
    std::vector<std::string> labels;
    std::string type = "json";
};

/// A catalogue of local files in a temp folder, and the Addressables over it (the current one while alive).
class TestCatalog {
public:
    explicit TestCatalog(const std::vector<CatalogEntry>& entries) {
        nlohmann::ordered_json catalog = {{"groups", {{{"name", "Local"}, {"kind", "local"}}}},
                                          {"entries", nlohmann::ordered_json::array()}};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string file = "asset" + std::to_string(i) + ".json";
            if (!entries[i].contents.empty())
                engine::testing::WriteFile(m_Folder / file, entries[i].contents);
            nlohmann::ordered_json entry = {
                {"key", entries[i].key}, {"file", file}, {"type", entries[i].type}, {"group", "Local"}};
            if (!entries[i].labels.empty()) entry["labels"] = entries[i].labels;
            catalog["entries"].push_back(entry);
        }
        engine::testing::WriteFile(m_Folder / "catalog.json", catalog.dump(2));
        engine::AddressablesOptions options;
        options.catalogPath = m_Folder / "catalog.json";
        m_Addressables = std::make_unique<engine::Addressables>(options);
    }

    engine::Addressables& Addressables() { return *m_Addressables; }

private:
    engine::testing::TempFolder m_Folder;
    std::unique_ptr<engine::Addressables> m_Addressables;
};

}  // namespace tindra::testing

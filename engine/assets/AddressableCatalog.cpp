/*
 * Turns the catalogue's JSON into groups and entries that can be looked up by key or label. Load
 * reads the file and hands it to Parse, which reads the groups first, because an entry stores the
 * index of its group. The Read helpers share one convention: they return an empty string on
 * success and otherwise the problem, which Parse logs before it goes on with the next item.
 * Accepted entries keep their file order, and a map from key to index serves the lookups, which
 * yield one location per type.
 */
#include "engine/assets/AddressableCatalog.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetPath.h"
#include "engine/assets/detail/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Fills the group as it goes, so after a failure it may be half filled and must be dropped, as
// Parse does.
std::string ReadGroup(const Json& json, CatalogGroup& group) {
    if (!json.is_object()) return "a group must be an object";
    if (!json.contains("name") || !json["name"].is_string()) return "a group needs a \"name\"";
    group.name = json["name"].get<std::string>();
    // The name becomes a folder of the download cache.
    if (!AssetPath::Check(group.name).empty() || group.name.find('/') != std::string::npos) {
        return "group name '" + group.name + "' must be a plain folder name";
    }
    // A group without a kind counts as local.
    std::string kind = json.value("kind", std::string("local"));
    if (kind != "local" && kind != "remote")
        return "group '" + group.name + "': kind must be \"local\" or \"remote\"";
    group.remote = kind == "remote";
    // Optional even for a remote group: a missing URL is not reported here.
    if (json.contains("baseUrl")) {
        if (!json["baseUrl"].is_string()) return "group '" + group.name + "': baseUrl must be a string";
        group.baseUrl = json["baseUrl"].get<std::string>();
    }
    return {};
}

// Accepts a single name or a list of names; a single value is treated as a list of one. Order is
// kept and repeats are dropped, so A, B, A gives A, B. One unknown name refuses the whole entry,
// and so does an empty list.
std::string ReadTypes(const Json& json, std::vector<AssetType>& types) {
    std::vector<Json> names =
        json.is_array() ? std::vector<Json>(json.begin(), json.end()) : std::vector<Json>{json};
    for (const auto& name : names) {
        auto type = name.is_string() ? ParseAssetType(name.get<std::string>()) : std::nullopt;
        if (!type) return "unknown type " + name.dump();
        if (std::find(types.begin(), types.end(), *type) == types.end()) types.push_back(*type);
    }
    if (types.empty()) return "no type";
    return {};
}

// Reads the key before anything else, so that when a later check fails, Parse can name the entry
// in its message.
std::string ReadEntry(const Json& json, const std::vector<CatalogGroup>& groups, CatalogEntry& entry) {
    if (!json.is_object()) return "an entry must be an object";
    if (!json.contains("key") || !json["key"].is_string() ||
        json["key"].get_ref<const std::string&>().empty()) {
        return "an entry needs a non-empty \"key\"";
    }
    entry.key = json["key"].get<std::string>();
    if (!json.contains("file") || !json["file"].is_string()) return "no \"file\"";
    entry.file = json["file"].get<std::string>();
    if (std::string problem = AssetPath::Check(entry.file); !problem.empty()) return "file: " + problem;
    if (!json.contains("type")) return "no \"type\"";
    if (std::string problem = ReadTypes(json["type"], entry.types); !problem.empty()) return problem;
    if (!json.contains("group") || !json["group"].is_string()) return "no \"group\"";
    // Only accepted groups are searched, so leaving out a bad group also leaves out the entries
    // that name it.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const CatalogGroup& g) { return g.name == json["group"]; });
    if (group == groups.end()) return "unknown group " + json["group"].dump();
    // Stored as an index rather than a pointer, so it stays right when the catalogue and its group
    // list are copied or moved.
    entry.group = static_cast<std::size_t>(group - groups.begin());
    if (json.contains("labels")) {
        const Json& labels = json["labels"];
        if (!labels.is_array() ||
            !std::all_of(labels.begin(), labels.end(), [](const Json& l) { return l.is_string(); })) {
            return "labels must be a list of strings";
        }
        for (const auto& label : labels) entry.labels.push_back(label.get<std::string>());
    }
    if (json.contains("size")) {
        // Refuses negative numbers, fractions and text: 1200 passes, while -5, 1.5 and "1200" do
        // not. The check for remote entries below asks only whether a size was given, so 0 counts
        // as given.
        if (!json["size"].is_number_unsigned()) return "size must be a whole number of bytes";
        entry.size = json["size"].get<std::uint64_t>();
    }
    if (json.contains("sha256")) {
        // A value that is not a string becomes an empty one and then fails the length check, so
        // one message covers both cases.
        std::string hex = json["sha256"].is_string() ? json["sha256"].get<std::string>() : std::string();
        // Lower-cased before it is stored, so "AB12" and "ab12" end up the same. The lambda takes
        // unsigned char because std::tolower is undefined for negative values other than EOF.
        std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::tolower(c); });
        if (hex.size() != 64 ||
            !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) {
            return "sha256 must be 64 hex digits";
        }
        entry.sha256 = std::move(hex);
    }
    // A download is only used once it is known to be whole.
    if (groups[entry.group].remote && !entry.size) return "a remote entry needs its \"size\"";
    return {};
}

}  // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// One bad item never stops the parse. If the JSON is not an object the result is an empty
// catalogue, and a missing list counts as an empty one.
AddressableCatalog AddressableCatalog::Parse(const Json& json, std::string_view name) {
    AddressableCatalog catalog;
    auto error = [&](const std::string& message) {
        Debug::LogError("Catalogue '" + std::string(name) + "': " + message);
    };
    if (!json.is_object()) {
        error("expects an object with \"groups\" and \"entries\"");
        return catalog;
    }
    for (const auto& groupJson : json.value("groups", Json::array())) {
        CatalogGroup group;
        std::string problem = ReadGroup(groupJson, group);
        // The first group of a name stays and later ones are left out. A problem found by
        // ReadGroup takes precedence in the message.
        bool duplicate = std::any_of(catalog.m_Groups.begin(), catalog.m_Groups.end(),
                                     [&](const CatalogGroup& g) { return g.name == group.name; });
        if (problem.empty() && duplicate) problem = "a second group '" + group.name + "'";
        if (!problem.empty())
            error(problem + "; group left out");
        else
            catalog.m_Groups.push_back(std::move(group));
    }
    const Json entries = json.value("entries", Json::array());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CatalogEntry entry;
        std::string problem = ReadEntry(entries[i], catalog.m_Groups, entry);
        // As with groups, the first entry of a key wins. Only accepted entries are in the map, so
        // a refused entry does not block a later, good one with the same key.
        if (problem.empty() && catalog.m_ByKey.count(entry.key) != 0) problem = "a second entry of that key";
        if (!problem.empty()) {
            // An entry without a usable key is named by its place in the file, counted from 0 and
            // including refused entries: the third one is "#2".
            std::string which = entry.key.empty() ? "#" + std::to_string(i) : "'" + entry.key + "'";
            error("entry " + which + ": " + problem + "; left out");
            continue;
        }
        // The size before the push is the index the entry is about to get: with three entries
        // stored, the new one is number 3. This must come before the push, which moves the key out
        // of entry.
        catalog.m_ByKey.emplace(entry.key, catalog.m_Entries.size());
        catalog.m_Entries.push_back(std::move(entry));
    }
    return catalog;
}

// Empty only when the file could not be read as JSON. A file with valid JSON of the wrong shape
// still gives a catalogue, just an empty one.
std::optional<AddressableCatalog> AddressableCatalog::Load(const std::filesystem::path& file) {
    auto json = detail::ReadJsonFile(file, "Catalogue " + file.string());
    if (!json) return std::nullopt;
    return Parse(*json, file.string());
}

// The pointer leads into m_Entries, so it must not be used after the catalogue is destroyed or
// assigned anew.
const CatalogEntry* AddressableCatalog::Find(std::string_view key) const {
    auto found = m_ByKey.find(std::string(key));
    return found == m_ByKey.end() ? nullptr : &m_Entries[found->second];
}

// Goes through all entries, as labels have no index. An entry with two types adds two locations
// with the same key, so callers that want keys must remove repeats.
std::vector<ResourceLocation> AddressableCatalog::LocationsOfLabel(std::string_view label) const {
    std::vector<ResourceLocation> locations;
    for (const auto& entry : m_Entries) {
        if (entry.HasLabel(label)) AppendLocations(entry, locations);
    }
    return locations;
}

std::vector<ResourceLocation> AddressableCatalog::LocationsOfKey(std::string_view key) const {
    std::vector<ResourceLocation> locations;
    if (const CatalogEntry* entry = Find(key)) AppendLocations(*entry, locations);
    return locations;
}

// Adds to out without clearing it, which lets LocationsOfLabel collect several entries in one
// list.
void AddressableCatalog::AppendLocations(const CatalogEntry& entry,
                                         std::vector<ResourceLocation>& out) const {
    const CatalogGroup& group = GroupOf(entry);
    for (AssetType type : entry.types) out.push_back({entry.key, type, entry.file, group.name, group.remote});
}

}  // namespace engine

#include "framework/inventory/id_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>

namespace kurlos {

namespace {
bool Has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void InsertNewestFirst(std::vector<std::string>& ids, const std::string& id) {
    if (!Has(ids, id)) ids.insert(ids.begin(), id);
}

void InsertInOrderSeen(std::vector<std::string>& ids, const std::string& id) {
    if (!Has(ids, id)) ids.push_back(id);
}

std::string EncodeIdList(const std::vector<std::string>& ids) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& id : ids) array.push_back(id);
    // Replace, not throw, on bytes that are not UTF-8: an odd id must not stop a save.
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DecodedIdList DecodeIdList(std::string_view text) {
    DecodedIdList result;
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        result.clean = false;
        if (parsed.is_array() == false && !parsed.is_discarded()) result.skipped = 1;
        return result;
    }
    // A set beside the list keeps repeat detection linear, also for lists of many thousands. The
    // reserve means the strings never move, so the set may look at them in place.
    result.ids.reserve(parsed.size());
    std::unordered_set<std::string_view> seen;
    seen.reserve(parsed.size());
    for (const auto& element : parsed) {
        if (!element.is_string()) {
            ++result.skipped;
            continue;
        }
        const auto& id = element.get_ref<const std::string&>();
        if (seen.count(id)) {
            ++result.skipped;
            continue;
        }
        result.ids.push_back(id);
        seen.insert(result.ids.back());
    }
    result.clean = result.skipped == 0;
    return result;
}

}  // namespace kurlos

/*
 * Keeps the pending purchases as one JSON array under a single key. Each operation reads the whole
 * list, and Put and Remove write it back whole, so no copy in memory can fall out of step with the
 * store.
 */
#include "monetisation/PendingPurchases.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "storage/SafePlayerPrefs.h"

namespace {

// The balance and history are written only for a record in the "granting" state; All relies on the
// same rule when it reads them back.
void Store(const std::vector<PendingPurchases::Record>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records) {
        nlohmann::json j{
            {"orderId", r.orderId}, {"productId", r.productId}, {"state", r.granting ? "granting" : "paid"}};
        if (r.granting) {
            j["coinsAfter"] = r.coinsAfter;
            j["historyAfter"] = r.historyAfter;
        }
        list.push_back(j);
    }
    SafePlayerPrefs::SetString(PendingPurchases::Key, list.dump());
}

} // namespace

std::vector<PendingPurchases::Record> PendingPurchases::All() {
    if (!SafePlayerPrefs::HasKey(Key)) return {};
    std::string text = SafePlayerPrefs::GetString(Key);
    std::vector<Record> records;
    // One record with a missing field or a wrong type fails the whole read. Put and Remove read
    // first, so they throw too and leave the stored text as it was.
    try {
        for (const auto& j : nlohmann::json::parse(text)) {
            Record r;
            r.orderId = j.at("orderId").get<std::string>();
            r.productId = j.at("productId").get<std::string>();
            r.granting = j.at("state").get<std::string>() == "granting";
            if (r.granting) {
                r.coinsAfter = j.at("coinsAfter").get<int>();
                r.historyAfter = j.at("historyAfter").get<std::string>();
            }
            records.push_back(r);
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("stored pending purchases do not parse: ") + e.what());
    }
    return records;
}

std::optional<PendingPurchases::Record> PendingPurchases::Find(const std::string& orderId) {
    for (const Record& r : All()) {
        if (r.orderId == orderId) return r;
    }
    return std::nullopt;
}

void PendingPurchases::Put(const Record& record) {
    std::vector<Record> records = All();
    auto it =
        std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.orderId == record.orderId; });
    // A known order is replaced in its place, which keeps the list oldest first; a new one goes to
    // the end.
    if (it == records.end()) {
        records.push_back(record);
    } else {
        *it = record;
    }
    Store(records);
}

// An unknown order changes nothing in the list, and removing the last record stores an empty
// array.
void PendingPurchases::Remove(const std::string& orderId) {
    std::vector<Record> records = All();
    std::erase_if(records, [&](const Record& r) { return r.orderId == orderId; });
    Store(records);
}

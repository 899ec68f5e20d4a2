#pragma once

#include "demo/vorad/bet.h"

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vorad {

// PAT通信tbl in Zq.mdb, from the reading side. A bet's row is marked as taken before anything is done with
// it, and deleted only once the site has accepted it. Whatever fails or is killed in between, no bet is
// placed twice, and one whose fate is unknown stays in the table for a person to look into.
class CommandTable {
public:
    explicit CommandTable(const std::string& path);

    struct Requests {
        std::vector<Bet> bets;
        bool end = false; // the bet manager has ended
    };

    // What has arrived since the last call. A send is one transaction, so it is here whole or not at all.
    Requests take();
    // Of the bets taken last.
    void markPlaced();

private:
    void run(const std::string& statement, const std::function<void(sqlite3_stmt*)>& eachRow = {});

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
    std::string m_takenRows; // their numbers, between commas
};

} // namespace vorad

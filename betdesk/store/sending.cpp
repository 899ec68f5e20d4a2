#include "betdesk/store/sending.h"

#include "betdesk/rules/bet_columns.h"
#include "betdesk/rules/bet_types.h"
#include "betdesk/rules/placeable.h"
#include "betdesk/store/programme.h"
#include "common/database_access.h"
#include "common/pat_commands.h"
#include "common/races.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/system/paths.h"

#include <map>

namespace zq::betdesk {
namespace {

struct Race {
    QString key; // empty when the sale day has no such race
    int runners = 0;
};

// The races of one send, each looked up once. A course runs a dozen races a day, so the race number is part
// of the key.
class SaleDayRaces {
public:
    SaleDayRaces(Services& services, const db::Database& database, const QString& saleDay)
        : m_services(services), m_database(database), m_day(tryToDateTime(saleDay))
    {
    }

    const Race& of(const ListedBet& bet)
    {
        const auto [known, isNew] = m_races.try_emplace({bet.course, bet.race});
        if (isNew && m_day) {
            Race& race = known->second;
            // A fault of the database is no missing race, and the user must learn which it was.
            race.key = GetRaceKey(m_services, m_database, m_day->date(), bet.course, toInteger(bet.race),
                                  OnFailure::Throw);
            if (!race.key.isEmpty())
                race.runners = runnersOf(m_services, m_database, race.key);
        }
        return known->second;
    }

private:
    Services& m_services;
    const db::Database& m_database;
    std::optional<QDateTime> m_day; // none while the window shows no sale day
    std::map<std::pair<QString, QString>, Race> m_races;
};

QString checkBet(const ListedBet& bet, const Race& race, const QString& saleDay)
{
    if (race.key.isEmpty())
        return (saleDay.isEmpty() ? "発売日" : saleDay + " の発売") + "にこのレースはありません。";
    if (QString fault = checkStake(bet.stake); !fault.isEmpty())
        return fault;
    return checkCombination(betTypeNamed(bet.type), bet.combination, race.runners);
}

QString rowOf(int row, const ListedBet& bet)
{
    return QString("%1 行目（%2 %3レース %4 %5）")
        .arg(row)
        .arg(bet.course)
        .arg(bet.race.toInt())
        .arg(bet.type, bet.combination);
}

// Null leaves the column as the table would have it. Stakes go as numbers, the rest as the list shows it.
db::Value columnValue(const ListedBet& bet, const QString& raceKey, BetColumn column)
{
    const auto yen = [](std::optional<Yen> amount) { return amount ? db::Value(*amount) : db::Value(); };
    switch (column) {
    case BetColumn::RequestCode:
        return static_cast<int>(PatRequest::Bet);
    case BetColumn::RaceKey:
        return raceKey.isEmpty() ? db::Value() : db::Value(raceKey);
    case BetColumn::Stake:
    case BetColumn::Amount:
        return yen(bet.stake);
    case BetColumn::ExpectedPayout:
        return yen(bet.payout ? std::optional(bet.payout->amount) : std::nullopt);
    default:
        const QString text = listedText(bet, column);
        return text.isEmpty() ? db::Value() : db::Value(text);
    }
}

// What the user can make of a failure of the database, by its number; %1 is the file. The engine's own words
// are for the log.
struct Reason {
    int number;
    const char* text;
};

constexpr const char* busy =
    "データベース（%1）は他のプログラムが使用中です。しばらくしてから、もう一度投票してください。";

constexpr Reason reasons[] = {
    {errors::DatabaseLocked, busy},
    {errors::DatabaseInUse, busy},
    {errors::TooManyUsers, busy},
    {errors::DatabaseHeldExclusively, busy},
    {errors::DatabaseNotFound, "データベース（%1）が見つかりません。"},
    {errors::InvalidDatabasePath, "データベース（%1）のフォルダが見つかりません。"},
    {errors::DatabaseAccessDenied, "データベース（%1）を開けません。"},
    {errors::ReadOnly, "データベース（%1）に書き込めません。"},
    {errors::UnrecognisedDatabase, "データベース（%1）が壊れているか、形式を認識できません。"},
    {errors::NoSuchTable, "データベース（%1）に必要なテーブルがありません。"},
    {errors::DiskFull, "ディスクの空きが足りません。"},
    {errors::DiskFailure, "ディスクの読み書きに失敗しました。"},
    {errors::NoTransaction, "ディスクの空きが足りないか、読み書きに失敗しました。"},
    {errors::RuleViolated, "データベースの規則に反します。"},
    {errors::ValueRequired, "データベースの必須の列に値がありません。"},
    {errors::DuplicateRow, "データベースに同じキーの行が既にあります。"},
};

QString reasonFor(const Error& error, const QString& databasePath)
{
    // These come from our own conversion of a value, whose words name the column.
    if (error.number() == errors::TextTooLong || error.number() == errors::FieldConversion ||
        error.number() == errors::Overflow)
        return error.description();
    const auto found = std::ranges::find(reasons, error.number(), &Reason::number);
    if (found == std::end(reasons))
        return QString("データベースに書き込めませんでした。（エラー番号 %1）").arg(error.number());
    return QString(found->text).replace("%1", nativePath(databasePath));
}

class Send {
public:
    Send(Services& services, std::span<const ListedBet> bets, const QString& saleDay)
        : m_services(services), m_bets(bets), m_saleDay(saleDay)
    {
    }

    std::optional<SendFailure> run()
    {
        try {
            return checkAndAppend();
        } catch (...) {
            const Error error = currentError();
            return SendFailure{error, stepThatFailed() + reasonFor(error, m_services.settings.ZqMdbPath)};
        }
    }

private:
    QString stepThatFailed() const
    {
        if (m_row == 0)
            return {};
        const QString bet = rowOf(m_row, m_bets[m_row - 1]);
        return m_writing ? bet + "を書き込めませんでした。" : bet + "のレースを調べられませんでした。";
    }

    // A bet that cannot be placed is a refusal of them all, before anything is written.
    std::optional<SendFailure> checkAndAppend()
    {
        // Opening may show a message box, so it comes before any lock.
        const db::Database database =
            DBOpn(m_services, m_services.settings.ZqMdbPath, IfMissing::Create, OnFailure::Throw);
        db::Transaction send(m_services.AccessWorkspace);
        // Otherwise a passing lock could make a race look unknown.
        send.lock(database);
        db::RecordSet commands = TBOpn(m_services, database, patCommandTable, {}, OnFailure::Throw);

        SaleDayRaces races(m_services, database, m_saleDay);
        std::vector<QString> raceKeys;
        raceKeys.reserve(m_bets.size());
        for (const ListedBet& bet : m_bets) {
            m_row = static_cast<int>(raceKeys.size()) + 1;
            const Race& race = races.of(bet);
            if (const QString fault = checkBet(bet, race, m_saleDay); !fault.isEmpty()) {
                const QString reason = rowOf(m_row, bet) + "：" + fault;
                return SendFailure{Error(errors::InvalidCall, reason), reason};
            }
            raceKeys.push_back(race.key);
        }
        m_row = 0;
        appendRows(commands, raceKeys);
        send.commit();
        return std::nullopt;
    }

    void appendRows(db::RecordSet& commands, const std::vector<QString>& raceKeys)
    {
        std::vector<std::pair<BetColumn, int>> fields;
        for (std::size_t column = 0; column < betColumnNames.size(); ++column)
            if (const auto field = commands.findField(betColumnNames[column]))
                fields.emplace_back(static_cast<BetColumn>(column), *field);

        m_writing = true;
        for (std::size_t i = 0; i < m_bets.size(); ++i) {
            m_row = static_cast<int>(i) + 1;
            commands.addNew();
            for (const auto& [column, field] : fields)
                if (db::Value value = columnValue(m_bets[i], raceKeys[i], column); !value.isNull())
                    commands.set(field, std::move(value));
            commands.update();
        }
        m_row = 0;
    }

    Services& m_services;
    std::span<const ListedBet> m_bets;
    QString m_saleDay;
    int m_row = 0; // being checked or written, from 1; 0 before and after the rows
    bool m_writing = false;
};

} // namespace

std::optional<SendFailure> sendBets(Services& services, std::span<const ListedBet> bets,
                                    const QString& saleDay)
{
    return Send(services, bets, saleDay).run();
}

} // namespace zq::betdesk

#pragma once

#include "platform/database/record_set.h"

#include <QHash>

#include <functional>

// From the analysis tool's codes to what a row of the list shows. Codes compare exactly.
namespace zq::watchlist {

QString funBaName(QStringView courseCode);

// What is no mark gives a full-width space, which keeps the columns of an export in line.
QString funShirushi(QStringView markCode);
QString funGekisou(QStringView markCode);

// Yen for a stake of 100; 0 when the horse paid nothing or the race is yet to be run.
struct Payouts {
    std::int32_t win = 0;
    std::int32_t place = 0;
};

// Reads each race's payouts once, however many of its horses are asked for.
class PayoutBook {
public:
    using OpenQuery = std::function<db::RecordSet(const QString& query)>;

    explicit PayoutBook(OpenQuery open) : m_open(std::move(open)) {}

    Payouts subHaraimodoshi(const QString& raceKey, const QString& horseNumber);

private:
    struct Slot {
        QString horseNumber;
        db::Value payout;
    };

    struct Race {
        std::vector<Slot> win;
        std::vector<Slot> place;
    };

    Race read(const QString& raceKey) const;

    OpenQuery m_open;
    QHash<QString, Race> m_races;
};

} // namespace zq::watchlist

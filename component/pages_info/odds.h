#pragma once

#include "component/typelib/types.h"

namespace zq::wagerlink {

// A horse's number as it stands in a combination's key. A half goes away from zero.
QString horseKey(double number);

// The odds, or the payout, of one combination.
class clsOdds : public Object {
    ZQ_AUTOMATION_CLASS(clsOdds)

public:
    QString Kaime;
    double Odds = 0;
    // Place and wide bets have a range instead.
    double OddsLo = 0;
    double OddsHi = 0;
    std::int32_t Kingaku = 0;
    bool Torikeshi = false;
    bool Sale = true;

    QString outputOdds4L() const;
    QString makeDispKaime() const;
};

// The odds of one bet type in one race, keyed by combination.
class colOdds : public Object {
    ZQ_AUTOMATION_CLASS(colOdds)

public:
    Date OddsTime;
    QString strOddsTime;

    // From the texts of a page's cells. A text that marks a scratching also sets the caller's flag.
    void Add_Odds(const QString& key, const QString& odds, bool& scratched);
    void Add_OddsTwo(const QString& key, const QString& low, const QString& high, bool& scratched);
    void addCell(const QString& key, const QString& odds);
    void addCells(const QString& key, const QString& low, const QString& high);
    // Fails with error 457 when the combination is present.
    void add(const Ref<clsOdds>& entry) { m_entries->Add(entry, entry->Kaime); }

    Ref<clsOdds> Item(const Variant& index) const { return m_entries->find<clsOdds>(index); }
    std::int32_t Count() const { return m_entries->Count(); }
    Ref<Collection> col() const { return m_entries; }

private:
    const Ref<Collection> m_entries = make<Collection>();
};

} // namespace zq::wagerlink

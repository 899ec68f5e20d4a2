#pragma once

#include "component/pages_info/odds.h"
#include "platform/browser/document.h"

#include <array>

namespace zq::wagerlink {

// The winning combinations of one bet type, with what each pays for 100 yen.
class clsPayBack : public Object {
    ZQ_AUTOMATION_CLASS(clsPayBack)

public:
    pbSaleMode SaleMode = pbSale;
    SikiBetsu enmSikiBetsu = sbNothing;

    void add_PayBack(const QString& key, std::int32_t yen);

private:
    QString saleModeText() const;
    void setSaleModeText(const QString& text);

    const Ref<colOdds> m_entries = make<colOdds>();
};

class clsPayBackRace : public Object {
    ZQ_AUTOMATION_CLASS(clsPayBackRace)

public:
    clsPayBackRace();

    std::int32_t RaceNo = 0;
    bool blnRestitution = false;
    const Ref<Collection> colRestitution = make<Collection>();

    // No object for what is no bet type.
    Ref<clsPayBack> PayBackSB(SikiBetsu type) const;

private:
    std::array<Ref<clsPayBack>, sbTrifecta> m_byType;
};

// A race's payouts take four rows of a table: twice a row of headings and a row of cells.
inline constexpr int payoutBlockRows = 4;
void readPayoutBlock(const NodeList& rows, int firstRow, clsPayBackRace& race);

// From a text such as "11R". Fails with error 5 without the letter.
std::int32_t getRaceNoFromText(const QString& text);

} // namespace zq::wagerlink

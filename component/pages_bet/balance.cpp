/*
 * Turns the labelled texts of a balance page into numbers, driven by one table. A row of the page
 * is matched by its label, while a host can assign the same text through a member; both ways share
 * one conversion, so they agree on units and errors.
 */
#include "component/pages_bet/balance.h"

#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

struct Amount {
    const char* name;
    const char* textName;
    std::int32_t clsBalance::*field;
    QStringView label;
    QStringView unit = u"円";

    void read(clsBalance& balance, const QString& text) const
    {
        // Drops the unit and what follows it: "500円" gives 500. Without the unit the whole text is
        // converted. If the conversion fails, the field keeps its former value.
        const auto end = findText(text, unit);
        balance.*field = toLong(end ? text.left(end->position) : text);
    }
};

constexpr Amount amounts[] = {
    {"Balance", "strBalance", &clsBalance::Balance, u"銀行預金残高"},
    {"BetMoneyDay", "strBetMoneyDay", &clsBalance::BetMoneyDay, u"１日分購入金額"},
    {"PayBackMoneyDay", "strPayBackMoneyDay", &clsBalance::PayBackMoneyDay, u"１日分払戻金額"},
    {"BetMoneyLimit", "strBetMoneyLimit", &clsBalance::BetMoneyLimit, u"購入限度額"},
    {"BetCntLimit", "strBetCntLimit", &clsBalance::BetCntLimit, u"購入可能件数", u"件"},
    {"BetMoneyTotal", "strBetMoneyTotal", &clsBalance::BetMoneyTotal, u"累計購入金額"},
    {"PayBackMoneyTotal", "strPayBackMoneyTotal", &clsBalance::PayBackMoneyTotal, u"累計払戻金額"},
};

} // namespace

Members clsBalance::members()
{
    Members list;
    for (const Amount& amount : amounts) {
        // The reference stays valid after the loop because the table has static storage.
        const auto readText = [&amount](Self& self, const QString& text) { amount.read(self, text); };
        list = {list, property(amount.name, amount.field), let(amount.textName, readText)};
    }
    return {list, property("GetTime", &Self::GetTime)};
}

void clsBalance::readRow(QStringView label, const QString& text)
{
    // The label must match exactly. An amount whose row never comes stays at notRead.
    for (const Amount& amount : amounts)
        if (amount.label == label)
            amount.read(*this, text);
}

} // namespace zq::wagerlink

#include "component/pages_bet/inquiry_pages.h"

namespace zq::wagerlink {
namespace {

// Every answer to an inquiry starts its member list with these.
Members answerPageMembers()
{
    return {setDocumentMember(), submitting("btnGoBetMenu", u"FORM1"), submitting("btnGoInqMenu", u"FORM2")};
}

// The text of a table's first cell; empty for anything else.
QString headingOf(const Node& node)
{
    const Node cell = node.is(u"TABLE") ? node.cells()[0] : Node();
    return cell ? cell.innerText() : QString();
}

bool isBalanceTable(const Node& node)
{
    const QString heading = trim(headingOf(node));
    return heading == u"銀行預金残高" || heading == u"累計購入金額";
}

bool isReceiptTable(const Node& node)
{
    const QString heading = headingOf(node);
    return containsText(heading, u"受付番号") && containsText(heading, u"受付時刻");
}

bool clickLinkBetNo(const Document& page, const QString& number)
{
    const Node link =
        page.links().first([&](const Node& each) { return containsText(each.innerText(), number); });
    if (link)
        link.click();
    return static_cast<bool>(link);
}

// One call reaches the site as one request per form, so a form with several such buttons is sent once.
bool btnOK(const Document& page)
{
    const auto isOk = [](const Node& element) {
        return element.type() == u"submit" && containsText(element.value(), u"OK");
    };
    return Document::submit(
        page.forms().where([&](const Node& form) { return form.elements().first(isOk); }));
}

} // namespace

Members pageInqMenu::members()
{
    return {
        setDocumentMember(),
        submitting("btnGoBetMenu", u"FORM1"),
        submitting("btnGoInqBalance", u"FORM6"),
        submitting("btnGoInqBetNoToday", u"FORM5"),
        submitting("btnGoInqBetNoYesterday", u"FORM7"),
        submitting("btnGoInqBetResultLast", u"FORM3"),
    };
}

Members pageInqBalance::members()
{
    return {
        answerPageMembers(),
        method("PrepareData", &Self::PrepareData),
        get("Balance", &Self::m_Balance),
    };
}

bool pageInqBalance::PrepareData()
{
    m_Balance = make<clsBalance>();
    return withDocument([&](const Document& page) {
        const Node table = page.body().children().first(isBalanceTable);
        if (!table)
            return false;
        const NodeList cells = table.cells();
        for (int label = 0; label + 1 < cells.length(); label += 2)
            m_Balance->readRow(trim(cells[label].innerText()), cells[label + 1].innerText());
        return true;
    });
}

Members pageInqBetNo::members()
{
    return {
        answerPageMembers(),
        method("clickLinkBetNo", onDocument(clickLinkBetNo), {"strBetNo"}),
        get("BetNos", &Self::m_BetNos),
        method("PrepareData", &Self::PrepareData),
    };
}

bool pageInqBetNo::PrepareData()
{
    // The list has five columns, each with the same heading.
    constexpr int headingCells = 5;

    m_BetNos = make<Collection>();
    return withDocument([&](const Document& page) {
        const NodeList tables = page.form(u"FORM4").children().where(isReceiptTable);
        for (const Node& table : tables) {
            const NodeList cells = table.cells();
            const qsizetype headingLength = headingOf(table).size();
            for (int cell = headingCells; cell < cells.length(); ++cell) {
                const auto receipt = make<clsBetNo>();
                receipt->readListCell(cells[cell].innerText(), headingLength);
                m_BetNos->Add(receipt);
            }
        }
        return !tables.empty();
    });
}

Members pageInqBetResult::members()
{
    return {
        answerPageMembers(),
        method("btnOK", onDocument(btnOK)),
        method("PrepareData", &Self::PrepareData),
        get("objBetNo", &Self::m_objBetNo),
        get("BetDatas", [](Self& self) { return self.m_objBetNo->BetDatas; }),
    };
}

void pageInqBetResult::setDocument(const Ref<Object>& browser)
{
    Page::setDocument(browser);
    m_objBetNo = make<clsBetNo>();
}

bool pageInqBetResult::PrepareData()
{
    m_objBetNo->newBetDatas();
    return withDocument([&](const Document& page) {
        for (const Node& block : page.body().children())
            m_objBetNo->readHeaderBlock(block.innerText());
        const Node script =
            page.scripts().first([](const Node& each) { return clsBetNo::holdsBets(each.text()); });
        return script && m_objBetNo->readBets(script.text());
    });
}

} // namespace zq::wagerlink

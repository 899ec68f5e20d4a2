#include "component/pages_bet/betting_pages.h"

#include "component/pages_bet/login_pages.h"

namespace zq::wagerlink {
namespace {

constexpr QStringView voteForm = u"s";

Node amountField(const Document& page)
{
    const Node form = page.form(voteForm);
    return form ? form.item(u"s") : Node();
}

bool setAmount(const Document& page, std::int32_t yen)
{
    const Node field = amountField(page);
    if (field)
        field.setValue(QString::number(yen));
    return static_cast<bool>(field);
}

bool focusAmount(const Document& page)
{
    const Node field = amountField(page);
    if (field)
        field.focus();
    return static_cast<bool>(field);
}

// Where the direct vote goes, relative to the page.
const QString votePath = u"pw_070_i.cgi"_s;

bool pressButton(const Document& page, QStringView name)
{
    bool pressed = false;
    for (const Node& form : page.forms().named(voteForm)) {
        if (const Node button = form.elementNamed(u"button", name)) {
            button.onclick();
            pressed = true;
        }
    }
    return pressed;
}

bool btnReinput(const Document& page)
{
    return pressButton(page, u"Reinput");
}

bool btnRetry(const Document& page)
{
    return pressButton(page, u"Retry");
}

bool btnBetAgain(const Document& page)
{
    return page.submitFormsWithButton(u"続けて投票する");
}

} // namespace

Members pageBetConfirm::members()
{
    return {
        setDocumentMember(),
        setPersonalDataMember(),
        method("btnBetting", sendingFromTrustedDocument(&Self::btnBetting)),
        method("prcBetting", sendingFromTrustedDocument(&Self::prcBetting)),
        method("btnGoBetInput", onDocument(btnReinput)),
        method("btnRetry", onDocument(btnRetry)),
        method("setIDPass", onTrustedDocument(&Self::setIDPass)),
        method("setBetConfilm_Kingaku", onDocument(setAmount), {"lngKingaku"}),
        method("setBetConfilm_Kingaku_Focus", onDocument(focusAmount)),
    };
}

bool pageBetConfirm::setIDPass(const Document& page)
{
    if (!fillInAccount(page.form(voteForm), *this))
        return false;
    amountField(page).focus();
    return true;
}

// As a person would press it. The handler may send the vote itself, by the form or by a script, or answer
// false; the site gets one vote at most all the same, because all that one member does reaches the page in
// one piece, and a handler's false has the last word.
bool pageBetConfirm::btnBetting(const Document& page)
{
    bool pressed = false;
    for (const Node& form : page.forms().named(voteForm)) {
        if (!trusts(form.action()))
            continue;
        if (const Node button = form.elementWithValue(u"submit", u"投    票")) {
            button.setChecked(true);
            form.onsubmit();
            form.submit();
            pressed = true;
        }
    }
    return pressed;
}

// Votes without the page's scripts, and so makes their checks and fills their field itself.
bool pageBetConfirm::prcBetting(const Document& page)
{
    if (!trusts(page.resolve(votePath)))
        return false;
    for (const Node& form : page.forms().named(voteForm)) {
        const QString member = form.item(u"i").value();
        const QString password = form.item(u"p").value();
        const QString pars = form.item(u"r").value();
        const QString amount = form.item(u"s").value();

        const clsPersonalData& user = credentials();
        if (trim(member) == user.PAT_MEMBER_NO && trim(password) == user.PASS_NO &&
            trim(pars) == user.P_ARS_NO_ID && !trim(amount).isEmpty()) {
            form.item(u"u").fillIn(member + password + pars);
            form.setAction(votePath);
            return Document::submit(form);
        }
    }
    return false;
}

Members pageBetResult::members()
{
    return {
        setDocumentMember(),
        method("btnGoBetInput", onDocument(btnBetAgain)),
        submitting("btnGoBetMenu", u"FORM1"),
    };
}

} // namespace zq::wagerlink

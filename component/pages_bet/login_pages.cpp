#include "component/pages_bet/login_pages.h"

namespace zq::wagerlink {

bool fillInAccount(const Node& form, const PageWithCredentials& page)
{
    if (!form || !form.item(u"i") || !page.trusts(form.action()))
        return false;
    const clsPersonalData& user = page.credentials();
    form.item(u"i").fillIn(user.PAT_MEMBER_NO);
    form.item(u"p").fillIn(user.PASS_NO);
    form.item(u"r").fillIn(user.P_ARS_NO_ID);
    return true;
}

Members pageBetLogin::members()
{
    return {
        setDocumentMember(),
        setPersonalDataMember(),
        method("btnlogin", sendingFromTrustedDocument(&Self::btnlogin)),
        method("setIDPass", onTrustedDocument(&Self::setINET_ID)),
        method("setINET_ID", onTrustedDocument(&Self::setINET_ID)),
    };
}

bool pageBetLogin::btnlogin(const Document& page)
{
    if (!credentials().check())
        return false;
    return page.form(u"FORM2") ? secondStep(page) : firstStep(page);
}

bool pageBetLogin::setINET_ID(const Document& page)
{
    const Node form = page.form(u"FORM1");
    if (!credentials().check() || !form || !trusts(form.action()))
        return false;
    form.item(u"inetid").fillIn(credentials().INET_ID);
    return true;
}

// The form goes to the second page, wherever the page itself would send it.
bool pageBetLogin::firstStep(const Document& page)
{
    if (!trusts(page.resolve(secondLoginPath)) || !setINET_ID(page))
        return false;
    const Node form = page.form(u"FORM1");
    form.setAction(secondLoginPath);
    form.setTarget({});
    return Document::submit(form);
}

// The page shows each field in a form of its own, and sends all of them with the third.
bool pageBetLogin::secondStep(const Document& page)
{
    const clsPersonalData& user = credentials();
    const auto asksForCredentials = [](const Node& form) {
        return form.name() == u"FORM1" || form.name() == u"FORM2" || form.name() == u"FORM3";
    };
    if (page.forms().where(asksForCredentials).first([&](const Node& form) {
            return !trusts(form.action());
        }))
        return false;
    for (const Node& form : page.forms()) {
        if (form.name() == u"FORM1") {
            form.item(u"i").fillIn(user.PAT_MEMBER_NO);
        } else if (form.name() == u"FORM2") {
            form.item(u"p").fillIn(user.PASS_NO);
        } else if (form.name() == u"FORM3") {
            form.item(u"r").fillIn(user.P_ARS_NO_ID);
            form.item(u"u").fillIn(user.PAT_MEMBER_NO + user.PASS_NO + user.P_ARS_NO_ID);
            form.item(u"i").fillIn(user.PAT_MEMBER_NO);
            form.item(u"p").fillIn(user.PASS_NO);
        }
    }
    return page.submitFirst(u"FORM3");
}

Members pageBetInfo::members()
{
    return {setDocumentMember(), submitting("btnOK", u"FORM1")};
}

Members pageInqLogin::members()
{
    return {
        setDocumentMember(),
        setPersonalDataMember(),
        method("btnlogin", sendingFromTrustedDocument(&Self::btnlogin)),
        method("setIDPass", onTrustedDocument(&Self::setIDPass)),
    };
}

// The page's handler prepares the form first.
bool pageInqLogin::btnlogin(const Document& page)
{
    const Node form = page.form(u"FORM1");
    if (!form || !trusts(form.action()))
        return false;
    form.onsubmit();
    return Document::submit(form);
}

Members pageDojoMenu::members()
{
    return {
        setDocumentMember(),
        setPersonalDataMember(),
        method("setIDPass", onTrustedDocument(&Self::setIDPass)),
        submitting("btnGoBetMenu", u"FORMRET"),
    };
}

} // namespace zq::wagerlink

#pragma once

#include "component/facade/page.h"

// The pages of the betting site that let the user in.
namespace zq::wagerlink {

// Where the first login step sends the INET-ID, and so the address of the second.
inline const QString secondLoginPath = u"pw_080_i.cgi"_s;

// Writes member number, password and P-ARS number. False, and nothing written, when there is no form, it
// has no field for the member number, or it would send them to a site that is not trusted.
bool fillInAccount(const Node& form, const PageWithCredentials& page);

// Binds a member of a page with credentials, whose work runs only on a page of a trusted site.
template <typename Class>
auto onTrustedDocument(bool (Class::*function)(const Document&))
{
    return [function](Class& self) {
        return self.onTrustedPage([&](const Document& page) { return (self.*function)(page); });
    };
}

// The same for a member that sends: True only when exactly one request went out.
template <typename Class>
auto sendingFromTrustedDocument(bool (Class::*function)(const Document&))
{
    return [function](Class& self) {
        return self.sendFromTrustedPage([&](const Document& page) { return (self.*function)(page); });
    };
}

class pageBetLogin : public PageWithCredentials {
    ZQ_AUTOMATION_CLASS(pageBetLogin)

private:
    bool btnlogin(const Document& page);
    bool setINET_ID(const Document& page);
    bool firstStep(const Document& page);
    bool secondStep(const Document& page);
};

// The notice that may follow the login.
class pageBetInfo : public Page {
    ZQ_AUTOMATION_CLASS(pageBetInfo)
};

class pageInqLogin : public PageWithCredentials {
    ZQ_AUTOMATION_CLASS(pageInqLogin)

private:
    bool setIDPass(const Document& page) { return fillInAccount(page.form(u"FORM1"), *this); }
    bool btnlogin(const Document& page);
};

// The menu of the site's training area.
class pageDojoMenu : public PageWithCredentials {
    ZQ_AUTOMATION_CLASS(pageDojoMenu)

private:
    bool setIDPass(const Document& page) { return fillInAccount(page.form(u"s"), *this); }
};

} // namespace zq::wagerlink

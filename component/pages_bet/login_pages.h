#pragma once

#include "component/facade/page.h"

// The pages of the betting site that let the user in.
namespace zq::wagerlink {

// Where the first login step sends the INET-ID, and so the address of the second.
inline const QString secondLoginPath = u"pw_080_i.cgi"_s;

// Writes member number, password and P-ARS number. False, and nothing written, when there is no form or
// it has no field for the member number.
bool fillInAccount(const Node& form, const PageWithCredentials& page);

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
};

// The menu of the site's training area.
class pageDojoMenu : public PageWithCredentials {
    ZQ_AUTOMATION_CLASS(pageDojoMenu)

private:
    bool setIDPass(const Document& page) { return fillInAccount(page.form(u"s"), *this); }
};

} // namespace zq::wagerlink

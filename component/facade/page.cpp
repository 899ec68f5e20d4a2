/*
 * Connects page objects to the browser and the shared credentials, and builds the members that
 * page classes have in common.
 */
#include "component/facade/page.h"

#include "platform/browser/origins.h"

namespace zq::wagerlink {

void Page::setDocument(const Ref<Object>& browser)
{
    m_control = Variant(browser).toObject<WebBrowser>();
}

void PageWithCredentials::setPersonalData(const Ref<Object>& record)
{
    m_credentials = Variant(record).toObject<clsPersonalData>();
}

bool PageWithCredentials::trusts(const QString& address) const
{
    return credentials().trustedSites->trusts(address);
}

bool PageWithCredentials::bounded(const Document& page) const
{
    const Origins trusted = credentials().trustedSites->origins();
    // The limit is set before the work runs and whatever the answer is, so requests that the work
    // sets off already fall under it.
    page.sendOnlyTo(trusted);
    return trusted.contains(page.url());
}

Member setDocumentMember()
{
    return method("setDocument", &Page::setDocument, {"mbrowser"});
}

Member setPersonalDataMember()
{
    return method("setPersonalData", &PageWithCredentials::setPersonalData, {"tmpmydata"});
}

Member submitting(const char* name, QStringView formName)
{
    // Only a view of the name is captured, so its characters must outlive the member.
    return method(name, [formName](Page& self) {
        return self.withDocument([&](const Document& page) { return page.submitFirst(formName); });
    });
}

} // namespace zq::wagerlink

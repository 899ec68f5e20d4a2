#include "component/facade/page.h"

namespace zq::wagerlink {

void Page::setDocument(const Ref<Object>& browser)
{
    m_control = Variant(browser).toObject<WebBrowser>();
}

void PageWithCredentials::setPersonalData(const Ref<Object>& record)
{
    m_credentials = Variant(record).toObject<clsPersonalData>();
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
    return method(name, [formName](Page& self) {
        return self.withDocument([&](const Document& page) { return page.submitFirst(formName); });
    });
}

} // namespace zq::wagerlink

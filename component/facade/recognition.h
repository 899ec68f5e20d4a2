#pragma once

#include "component/facade/page.h"

namespace zq::wagerlink {

// One kind of page: the text it is known by, its state, and the class that serves it, if any.
struct KnownPage {
    QStringView text;
    PGstate state = psAnother;
    Ref<Page> (*makePage)() = nullptr;
};

template <typename PageClass>
Ref<Page> servedBy()
{
    return make<PageClass>();
}

// The title of the page that asks for the INET-ID before the site shows anything else.
inline constexpr QStringView dummyLoginTitle = u"投票ログインダミー";

// Looks at this document alone. A page that is not known gives psAnother and no class.
KnownPage recognise(const Document& document);

} // namespace zq::wagerlink

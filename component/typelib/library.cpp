#include "component/typelib/library.h"

#include "component/facade/personal_data.h"

namespace zq::wagerlink {
namespace {

std::vector<const ClassInfo*> creatableClasses()
{
    return {
        // the facade
        &clsPersonalData::staticClass(),

        // the betting site

        // the information site
    };
}

} // namespace

const TypeLibrary& typeLibrary()
{
    static const TypeLibrary library{"ZqWagerlink", "7.1", creatableClasses(), enumerations()};
    return library;
}

} // namespace zq::wagerlink

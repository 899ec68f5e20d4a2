/*
 * Exposes the four credential fields and check() to automation; check() tests only that none is
 * empty, not that the values are well formed.
 */
#include "component/facade/personal_data.h"

namespace zq::wagerlink {

Members clsPersonalData::members()
{
    return {
        property("INET_ID", &Self::INET_ID), property("PAT_MEMBER_NO", &Self::PAT_MEMBER_NO),
        property("PASS_NO", &Self::PASS_NO), property("P_ARS_NO_ID", &Self::P_ARS_NO_ID),
        method("check", &Self::check),
    };
}

bool clsPersonalData::check() const
{
    return !INET_ID.isEmpty() && !PAT_MEMBER_NO.isEmpty() && !PASS_NO.isEmpty() && !P_ARS_NO_ID.isEmpty();
}

} // namespace zq::wagerlink

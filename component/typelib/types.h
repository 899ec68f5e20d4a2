/*
 * Lets the component's classes use the automation names unqualified, and ties each public enum to
 * the name it is published under.
 */
#pragma once

#include "component/include/ZqWagerlink.h"
#include "platform/automation/collection.h"
#include "platform/automation/members.h"
#include "platform/runtime/text.h"

// What every class of the component is declared with.
namespace zq::wagerlink {
using namespace automation;
} // namespace zq::wagerlink

namespace zq::automation {

// These specialisations stand in the namespace of the template they specialise, and inline lets
// every file that includes this header share one definition.
template <>
inline constexpr const char* enumName<PGstate> = "PGstate";
template <>
inline constexpr const char* enumName<UmaSiteiGyo> = "UmaSiteiGyo";
template <>
inline constexpr const char* enumName<UmaKumi> = "UmaKumi";
template <>
inline constexpr const char* enumName<SikiBetsu> = "SikiBetsu";
template <>
inline constexpr const char* enumName<OddsPage> = "OddsPage";
template <>
inline constexpr const char* enumName<RaceSaleState> = "RaceSaleState";
template <>
inline constexpr const char* enumName<TorikeshiInfo> = "TorikeshiInfo";
template <>
inline constexpr const char* enumName<pbSaleMode> = "pbSaleMode";

} // namespace zq::automation

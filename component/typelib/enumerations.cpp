/*
 * Lists the public enumerations with their values for the type library. Each entry joins the name
 * that enumName in types.h gives an enum type to the values written out here, and typeLibrary()
 * takes the whole list when it is built. VALUE makes both the published name and the number from
 * one identifier, so the two cannot drift apart.
 */
#include "component/typelib/library.h"

#include "component/typelib/types.h"

// The numbers are those of the public header.
#define VALUE(name) (Enumeration::Value{#name, name})

namespace zq::wagerlink {

// Nothing collects the values by itself: one that is added to the public header is published only
// once it is listed here as well. The # operator publishes each name exactly as it is spelt, so
// respelling one changes what the host's code has to write.
std::vector<Enumeration> enumerations()
{
    // The numbers come from the header and not from the position in these lists, so the order here
    // does not affect them.
    return {
        {enumName<PGstate>,
         {VALUE(psAnother),
          VALUE(psBetLogin),
          VALUE(psBetMenu),
          VALUE(psBetInput),
          VALUE(psBetConfirm),
          VALUE(psBetResult),
          VALUE(psBetInfo),
          VALUE(psBetLogin2),
          VALUE(psInqLogin),
          VALUE(psInqMenu),
          VALUE(psInqBetNo),
          VALUE(psInqBetResult),
          VALUE(psInqBalance),
          VALUE(psInfoLogin),
          VALUE(psInfoMenu),
          VALUE(psInfoInfo),
          VALUE(psInfoPayBack),
          VALUE(psInfoRaceResult),
          VALUE(psInfoChangeInfo),
          VALUE(psInfoRACECARD),
          VALUE(psInfoOdds_WPB),
          VALUE(psInfoOdds_UMAREN),
          VALUE(psInfoOdds_UMAREN_NINKI),
          VALUE(psInfoOdds_UMATAN),
          VALUE(psInfoOdds_UMATAN_NINKI),
          VALUE(psInfoOdds_WIDE),
          VALUE(psInfoOdds_TRIO),
          VALUE(psInfoOdds_TRIO_NINKI),
          VALUE(psInfoOdds_TRIFECTA),
          VALUE(psInfoOdds_TRIFECTA_NINKI),
          VALUE(psDojoMenu),
          VALUE(psDojo_SD_INPUT),
          VALUE(psNothing)}},
        {enumName<UmaSiteiGyo>, {VALUE(usg1), VALUE(usg2), VALUE(usg3)}},
        {enumName<UmaKumi>,
         {VALUE(ukNoraml), VALUE(ukSpread), VALUE(uk1Spread), VALUE(uk2Spread), VALUE(uk3Spread),
          VALUE(uk12Spread), VALUE(uk13Spread), VALUE(uk23Spread), VALUE(ukJ1Spread), VALUE(ukJ2Spread),
          VALUE(ukFormation), VALUE(ukBox)}},
        {enumName<SikiBetsu>,
         {VALUE(sbNothing), VALUE(sbWin), VALUE(sbPlace), VALUE(sbWakuRen), VALUE(sbUmaRen), VALUE(sbUmaTan),
          VALUE(sbWide), VALUE(sbTrio), VALUE(sbTrifecta)}},
        {enumName<OddsPage>,
         {VALUE(odpsAnother), VALUE(odpsRACECARD), VALUE(odpsOdds_WPB), VALUE(odpsOdds_UMAREN),
          VALUE(odpsOdds_UMAREN_NINKI), VALUE(odpsOdds_UMATAN), VALUE(odpsOdds_UMATAN_NINKI),
          VALUE(odpsOdds_WIDE), VALUE(odpsOdds_TRIO), VALUE(odpsOdds_TRIO_NINKI), VALUE(odpsOdds_TRIFECTA),
          VALUE(odpsOdds_TRIFECTA_NINKI), VALUE(odpsNothing)}},
        {enumName<RaceSaleState>, {VALUE(rsSale), VALUE(rsDeadline), VALUE(rsAbruption), VALUE(rsAnother)}},
        {enumName<TorikeshiInfo>, {VALUE(shNothing), VALUE(shShussou), VALUE(shTorikeshi)}},
        {enumName<pbSaleMode>, {VALUE(pbSale), VALUE(pbNotSale), VALUE(pbSuspension)}},
    };
}

} // namespace zq::wagerlink

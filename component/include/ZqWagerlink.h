/* All that a host of libZqWagerlink.so needs. docs/hosts.md tells how to use it, and
 * ZqWagerlink.typelib.json lists every class with its members.
 *
 * Texts are UTF-8. A function that can fail returns 0 or the number of the error, and fills `error`
 * unless that is NULL. The library never keeps or frees what the host passes in; what it hands out,
 * the host gives back with ZqFreeValue or `release`. */
#ifndef ZQ_WAGERLINK_H
#define ZQ_WAGERLINK_H

#include <stdint.h>

#ifdef __cplusplus
#define ZQ_32_BITS : int32_t
extern "C" {
#else
#define ZQ_32_BITS
#endif

#define ZQ_API __attribute__((visibility("default")))

typedef struct ZqObject ZqObject;
typedef struct ZqValue ZqValue;

/* ---- Values ---- */

enum { ZQ_FALSE = 0, ZQ_TRUE = -1 };

enum ZqType ZQ_32_BITS {
    ZQ_EMPTY = 0,
    ZQ_MISSING = 1, /* an optional argument left out; those at the end can simply be omitted */
    ZQ_BOOLEAN = 2,
    ZQ_LONG = 3, /* also the values of the enumerations */
    ZQ_SINGLE = 4,
    ZQ_DOUBLE = 5,
    ZQ_DATE = 6, /* in `real`: days since 30 December 1899 */
    ZQ_TEXT = 7,
    ZQ_OBJECT = 8,        /* NULL is "no object" */
    ZQ_BOOLEAN_ARRAY = 9, /* as an argument, its items are changed in place */
    ZQ_REFERENCE = 10,    /* as an argument: the host's variable, which the member may assign to */
};

struct ZqValue {
    enum ZqType type;
    union {
        int16_t boolean;
        int32_t integer;
        float single;
        double real;
        const char* text;
        ZqObject* object;
        ZqValue* reference;
        struct {
            int16_t* items;
            int32_t lowerBound;
            int32_t count;
        } array;
    } as;
};

typedef struct ZqError {
    int32_t number;
    char description[252];
} ZqError;

/* ---- Objects ---- */

enum ZqAccess ZQ_32_BITS {
    ZQ_CALL = 0,   /* a method, or the reading of a property */
    ZQ_ASSIGN = 1, /* the assignment of a property; the value is the one argument */
};

/* The arguments belong to the library and last until the sink returns. */
typedef void (*ZqEventSink)(void* context, int32_t event, const ZqValue* arguments, int32_t count);

typedef struct ZqObjectMethods {
    /* Both return the number of references that the host then holds. */
    int32_t (*addRef)(ZqObject* self);
    int32_t (*release)(ZqObject* self);
    /* Lasts as long as the library. */
    const char* (*className)(ZqObject* self);
    /* The name matches in any case, and the identifier holds for every object of the class. */
    int32_t (*findMember)(ZqObject* self, const char* name, int32_t* member, ZqError* error);
    /* `result` may be NULL. It is overwritten without being freed, and is empty after a failure. */
    int32_t (*invoke)(ZqObject* self, int32_t member, enum ZqAccess access, const ZqValue* arguments,
                      int32_t count, ZqValue* result, ZqError* error);
    /* The sink is called until `unadvise`, or until the host releases its last reference. */
    int32_t (*advise)(ZqObject* self, ZqEventSink sink, void* context, int32_t* cookie, ZqError* error);
    int32_t (*unadvise)(ZqObject* self, int32_t cookie, ZqError* error);
} ZqObjectMethods;

struct ZqObject {
    const ZqObjectMethods* methods;
};

/* ---- The library ---- */

/* "ZqWagerlink.clsWagerlink" or another class of the library, "Collection" or "ErrObject". */
ZQ_API int32_t ZqCreateObject(const char* identifier, ZqObject** object, ZqError* error);
/* Frees a value that the library handed out, and leaves it empty. */
ZQ_API void ZqFreeValue(ZqValue* value);
/* Lets pages load and events arrive for this long; 0 handles only what is pending. */
ZQ_API void ZqProcessMessages(int32_t milliseconds);

/* Gives an object whose method CreateInstance makes objects of the class. */
ZQ_API int32_t DllGetClassObject(const char* identifier, ZqObject** factory);
/* 0 when no object of the library is alive, else 1. */
ZQ_API int32_t DllCanUnloadNow(void);
ZQ_API int32_t DllRegisterServer(void);
ZQ_API int32_t DllUnregisterServer(void);

/* ---- The events of clsWagerlink ---- */

enum ZqWagerlinkEvent ZQ_32_BITS {
    HTMLDownloadComplete = 1,    /* pageState, always psNothing */
    HTMLDocumentComplete = 2,    /* pageState */
    PrePareTrioOddsComplete = 3, /* lngLastPivotHorseNo, blnFinished */
    PrePareTrifOddsComplete = 4, /* lngLastPivotHorseNo, blnFinished */
};

/* ---- The enumerations of the type library ---- */

/* The page that the browser shows. */
enum PGstate ZQ_32_BITS {
    psAnother = 0,
    psBetLogin = 1,
    psBetMenu = 2,
    psBetInput = 3,
    psBetConfirm = 4,
    psBetResult = 5,
    psBetInfo = 6,
    psBetLogin2 = 8,
    psInqLogin = 10,
    psInqMenu = 11,
    psInqBetNo = 12,
    psInqBetResult = 13,
    psInqBalance = 14,
    psInfoLogin = 20,
    psInfoMenu = 21,
    psInfoInfo = 22,
    psInfoPayBack = 23,
    psInfoRaceResult = 24,
    psInfoChangeInfo = 25,
    psInfoRACECARD = 31,
    psInfoOdds_WPB = 32,
    psInfoOdds_UMAREN = 33,
    psInfoOdds_UMAREN_NINKI = 34,
    psInfoOdds_UMATAN = 35,
    psInfoOdds_UMATAN_NINKI = 36,
    psInfoOdds_WIDE = 37,
    psInfoOdds_TRIO = 38,
    psInfoOdds_TRIO_NINKI = 39,
    psInfoOdds_TRIFECTA = 40,
    psInfoOdds_TRIFECTA_NINKI = 41,
    psDojoMenu = 51,
    psDojo_SD_INPUT = 52,
    psNothing = 99,
};

/* A row of numbers on the bet-input page. */
enum UmaSiteiGyo ZQ_32_BITS {
    usg1 = 1,
    usg2 = 2,
    usg3 = 3,
};

/* The combination method. Hosts rely on the spelling of the first. */
enum UmaKumi ZQ_32_BITS {
    ukNoraml = 0,
    ukSpread = 1,
    uk1Spread = 2,
    uk2Spread = 3,
    uk3Spread = 4,
    uk12Spread = 5,
    uk13Spread = 6,
    uk23Spread = 7,
    ukJ1Spread = 8,
    ukJ2Spread = 9,
    ukFormation = 10,
    ukBox = 11,
};

/* The bet type. */
enum SikiBetsu ZQ_32_BITS {
    sbNothing = 0,
    sbWin = 1,
    sbPlace = 2,
    sbWakuRen = 3,
    sbUmaRen = 4,
    sbUmaTan = 5,
    sbWide = 6,
    sbTrio = 7,
    sbTrifecta = 8,
};

/* A kind of race page on the information site. */
enum OddsPage ZQ_32_BITS {
    odpsAnother = 0,
    odpsRACECARD = 1,
    odpsOdds_WPB = 2,
    odpsOdds_UMAREN = 3,
    odpsOdds_UMAREN_NINKI = 4,
    odpsOdds_UMATAN = 5,
    odpsOdds_UMATAN_NINKI = 6,
    odpsOdds_WIDE = 7,
    odpsOdds_TRIO = 8,
    odpsOdds_TRIO_NINKI = 9,
    odpsOdds_TRIFECTA = 10,
    odpsOdds_TRIFECTA_NINKI = 11,
    odpsNothing = 99,
};

/* A race is on sale, closed, called off, or in some other state. */
enum RaceSaleState ZQ_32_BITS {
    rsSale = 0,
    rsDeadline = 1,
    rsAbruption = 2,
    rsAnother = 9,
};

/* A horse number has no runner, a runner, or a scratched one. */
enum TorikeshiInfo ZQ_32_BITS {
    shNothing = 0,
    shShussou = 1,
    shTorikeshi = 2,
};

/* A bet type of a finished race was sold, not sold, or suspended. */
enum pbSaleMode ZQ_32_BITS {
    pbSale = 0,
    pbNotSale = 1,
    pbSuspension = 2,
};

#ifdef __cplusplus
}
#endif

#endif

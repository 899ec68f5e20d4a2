/* A host that knows nothing of Qt or C++: only the public header and the built library.
 * usage: c_host SCENARIO [SITE PASSWORD]. It prints what it reads, and ends with 1 at the first surprise. */
#include <ZqWagerlink.h>

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define REQUIRE(condition) ((condition) ? (void)0 : fail(#condition, __LINE__))
#define ARGUMENTS(...) (ZqValue[]){__VA_ARGS__}, sizeof((ZqValue[]){__VA_ARGS__}) / sizeof(ZqValue)
#define NO_ARGUMENTS NULL, 0

static ZqError error;

static void fail(const char* what, int line)
{
    fprintf(stderr, "line %d: %s (last error %d: %s)\n", line, what, error.number, error.description);
    exit(1);
}

static ZqValue text(const char* value)
{
    return (ZqValue){ZQ_TEXT, {.text = value}};
}

static ZqValue number(int32_t value)
{
    return (ZqValue){ZQ_LONG, {.integer = value}};
}

static int32_t invoke(ZqObject* object, const char* name, enum ZqAccess access, const ZqValue* arguments,
                      int32_t count, ZqValue* result)
{
    int32_t member = 0;
    if (object->methods->findMember(object, name, &member, &error) != 0)
        return error.number;
    return object->methods->invoke(object, member, access, arguments, count, result, &error);
}

static ZqValue call(ZqObject* object, const char* name, const ZqValue* arguments, int32_t count)
{
    ZqValue result;
    if (invoke(object, name, ZQ_CALL, arguments, count, &result) != 0)
        fail(name, __LINE__);
    return result;
}

static void command(ZqObject* object, const char* name, const ZqValue* arguments, int32_t count)
{
    const ZqValue result = call(object, name, arguments, count);
    if (result.type != ZQ_BOOLEAN || result.as.boolean != ZQ_TRUE)
        fail(name, __LINE__);
}

static void assign(ZqObject* object, const char* name, ZqValue value)
{
    REQUIRE(invoke(object, name, ZQ_ASSIGN, &value, 1, NULL) == 0);
}

static ZqObject* create(const char* identifier)
{
    ZqObject* object = NULL;
    REQUIRE(ZqCreateObject(identifier, &object, &error) == 0);
    return object;
}

/* Prints the properties in a line, and releases the record. */
static void print(ZqValue record, const char* const* properties)
{
    REQUIRE(record.type == ZQ_OBJECT && record.as.object);
    printf("%s", record.as.object->methods->className(record.as.object));
    for (; *properties; ++properties) {
        ZqValue value = call(record.as.object, *properties, NO_ARGUMENTS);
        if (value.type == ZQ_TEXT)
            printf(" %s", value.as.text);
        else
            printf(" %d", value.as.integer);
        ZqFreeValue(&value);
    }
    printf("\n");
    ZqFreeValue(&record);
}

static void printEach(ZqValue list, const char* const* properties)
{
    const int32_t count = call(list.as.object, "Count", NO_ARGUMENTS).as.integer;
    for (int32_t position = 1; position <= count; ++position)
        print(call(list.as.object, "Item", ARGUMENTS(number(position))), properties);
    ZqFreeValue(&list);
}

static ZqObject* facade;
static int32_t pages[64];
static int pagesLoaded, pagesTaken;

static void onEvent(void* context, int32_t event, const ZqValue* arguments, int32_t count)
{
    REQUIRE(context == pages && count == 1 && pagesLoaded < 64);
    if (event == HTMLDocumentComplete)
        pages[pagesLoaded++] = arguments[0].as.integer;
}

static int32_t nextPage(void)
{
    for (const time_t deadline = time(NULL) + 60; pagesTaken == pagesLoaded; ZqProcessMessages(5))
        REQUIRE(time(NULL) < deadline);
    return pages[pagesTaken++];
}

static int32_t follow(const char* name)
{
    command(facade, name, NO_ARGUMENTS);
    return nextPage();
}

static int32_t logIn(const char* site, const char* password)
{
    facade = create("ZqWagerlink.clsWagerlink");
    REQUIRE(facade->methods->advise(facade, onEvent, pages, NULL, &error) == 0);
    assign(facade, "INET_ID", text("AB12CD34"));
    assign(facade, "PAT_MEMBER_NO", text("12345678"));
    assign(facade, "PASS_NO", text(password));
    assign(facade, "P_ARS_NO_ID", text("9876"));
    assign(facade, "strBetLoginUrl", text(site));

    call(facade, "Navigate_BetLogin", NO_ARGUMENTS);
    REQUIRE(nextPage() == psBetLogin);
    REQUIRE(follow("btnlogin") == psBetLogin);
    /* The test's site is not at the address built into the library, so the second step is ours too. */
    return follow("btnlogin");
}

/* The numbers are given row by row, a 0 ending each row and a second 0 the last. */
static void enter(enum SikiBetsu betType, enum UmaKumi method, int32_t units, const int32_t* numbers)
{
    command(facade, "setJou", ARGUMENTS(text("05"), text("土")));
    command(facade, "setRace", ARGUMENTS(number(11)));
    command(facade, "setSikiBetsu", ARGUMENTS(number(betType)));
    command(facade, "setUmaKumi", ARGUMENTS(number(method)));
    for (int32_t row = usg1; *numbers; ++row, ++numbers)
        for (; *numbers; ++numbers)
            command(facade, "setUmaNo", ARGUMENTS(number(*numbers), number(row)));
    command(facade, "setMaisuu", ARGUMENTS(number(units)));
    command(facade, "setKaime", NO_ARGUMENTS);
}

static void betAndInquire(void)
{
    REQUIRE(follow("btnOK") == psBetMenu);
    command(facade, "PrepareKaisaiData", NO_ARGUMENTS);
    printEach(call(facade, "colKaisai", NO_ARGUMENTS), (const char*[]){"JouMei", "Youbi", "Count", NULL});

    REQUIRE(follow("btnGoBetInput") == psBetInput);
    enter(sbWin, ukNoraml, 5, (int32_t[]){7, 0, 0});
    enter(sbUmaTan, uk1Spread, 2, (int32_t[]){4, 0, 2, 6, 0, 0});
    enter(sbTrio, ukBox, 1, (int32_t[]){1, 5, 9, 16, 0, 0});
    REQUIRE(follow("btnGoBetConfirm") == psBetConfirm);
    command(facade, "BetConfPackage", ARGUMENTS(number(1300)));
    REQUIRE(nextPage() == psBetResult);

    REQUIRE(follow("btnGoBetMenu") == psBetMenu);
    REQUIRE(follow("btnGoInqLogin") == psInqLogin);
    command(facade, "setIDPass", NO_ARGUMENTS);
    REQUIRE(follow("btnlogin") == psInqMenu);
    REQUIRE(follow("btnGoInqBalance") == psInqBalance);
    command(facade, "PrepareData", NO_ARGUMENTS);
    print(call(facade, "Balance", NO_ARGUMENTS), (const char*[]){"BetMoneyDay", "BetMoneyLimit", NULL});

    REQUIRE(follow("btnGoInqMenu") == psInqMenu);
    REQUIRE(follow("btnGoInqBetNoToday") == psInqBetNo);
    command(facade, "clickLinkBetNo", ARGUMENTS(text("0001")));
    REQUIRE(nextPage() == psInqBetResult);
    command(facade, "PrepareData", NO_ARGUMENTS);
    const ZqValue receipt = call(facade, "objBetNo", NO_ARGUMENTS);
    const ZqValue bets = call(facade, "colBetDatas", NO_ARGUMENTS);

    REQUIRE(facade->methods->release(facade) == 0);
    print(receipt, (const char*[]){"BetNo", "BetNum", "BetMoney", NULL});
    printEach(bets, (const char*[]){"strRaceNo", "strSikiBetsu", "strKaime", NULL});
}

static ZqValue control;

/* Votes, and ends as soon as the member has answered True: releasing at once, or leaving the facade to the
 * end, to its exit handler or to nobody; or releasing the facade at once and leaving its browser control to
 * the exit handler. */
static void voteAndEnd(const char* site, const char* password, const char* end)
{
    REQUIRE(logIn(site, password) == psBetInfo);
    REQUIRE(follow("btnOK") == psBetMenu);
    REQUIRE(follow("btnGoBetInput") == psBetInput);
    enter(sbWin, ukNoraml, 5, (int32_t[]){7, 0, 0});
    REQUIRE(follow("btnGoBetConfirm") == psBetConfirm);
    command(facade, "BetConfPackage", ARGUMENTS(number(500)));
    if (strcmp(end, "control") == 0) {
        ZqValue window = call(facade, "frmBrowser", NO_ARGUMENTS);
        control = call(window.as.object, "brwWebBrowser", NO_ARGUMENTS);
        ZqFreeValue(&window);
    }
    if (strcmp(end, "release") == 0 || strcmp(end, "control") == 0) {
        REQUIRE(facade->methods->release(facade) == 0);
        facade = NULL;
    }
}

static void releaseAtExit(void)
{
    if (facade)
        REQUIRE(facade->methods->release(facade) == 0);
    facade = NULL;
    ZqFreeValue(&control);
}

static void releaseOnEvent(void* context, int32_t event, const ZqValue* arguments, int32_t count)
{
    (void)context, (void)event, (void)arguments, (void)count;
    REQUIRE(facade);
    facade->methods->release(facade);
    facade = NULL;
}

/* The call of fsleep keeps the facade alive after we have let go, but it must not call us any more. */
static void releaseWhileSleeping(const char* site)
{
    facade = create("ZqWagerlink.clsWagerlink");
    REQUIRE(facade->methods->advise(facade, releaseOnEvent, NULL, NULL, &error) == 0);
    call(facade, "Navigate", ARGUMENTS(text(site)));
    while (facade)
        call(facade, "fsleep", ARGUMENTS(number(1)));
}

static void passValues(void)
{
    ZqObject* object = NULL;
    REQUIRE(ZqCreateObject("ZqWagerlink.clsNothing", &object, &error) == 429 && !object &&
            error.description[0]);
    REQUIRE(ZqCreateObject(NULL, &object, NULL) == 5);

    ZqObject* factory = NULL;
    REQUIRE(DllGetClassObject("zqwagerlink.ERRORCHECK", &factory) == 0);
    ZqValue checker = call(factory, "CreateInstance", NO_ARGUMENTS);
    factory->methods->release(factory);
    ZqValue failure = {ZQ_OBJECT, {.object = create("ErrObject")}};
    assign(failure.as.object, "number", text("438"));
    command(checker.as.object, "checkerr", ARGUMENTS({ZQ_REFERENCE, {.reference = &failure}}));
    REQUIRE(invoke(checker.as.object, "checkerr", ZQ_CALL, ARGUMENTS(checker), NULL) == 13);
    REQUIRE(invoke(checker.as.object, "checkerr", ZQ_CALL, NO_ARGUMENTS, NULL) == 449);
    REQUIRE(invoke(checker.as.object, "other", ZQ_CALL, NO_ARGUMENTS, NULL) == 438);
    REQUIRE(checker.as.object->methods->advise(checker.as.object, onEvent, NULL, NULL, NULL) == 438);

    ZqObject* list = create("Collection");
    call(list, "Add", ARGUMENTS(failure, text("鍵")));
    call(list, "Add", ARGUMENTS({ZQ_DOUBLE, {.real = 1.5}}, {ZQ_MISSING, {0}}));
    REQUIRE(invoke(list, "Add", ZQ_CALL, ARGUMENTS(number(1), text("鍵")), NULL) == 457);
    ZqValue same = call(list, "Item", ARGUMENTS(text("鍵")));
    REQUIRE(same.as.object == failure.as.object);
    REQUIRE(call(list, "Item", ARGUMENTS(number(2))).as.real == 1.5);

    ZqFreeValue(&same);
    ZqFreeValue(&failure);
    ZqFreeValue(&checker);
    REQUIRE(checker.type == ZQ_EMPTY && DllCanUnloadNow() == 1);
    list->methods->release(list);
}

static void passVariables(void)
{
    ZqObject* odds = create("ZqWagerlink.colOdds");
    ZqValue scratched = {ZQ_BOOLEAN, {.boolean = ZQ_FALSE}};
    const ZqValue variable = {ZQ_REFERENCE, {.reference = &scratched}};
    call(odds, "Add_Odds", ARGUMENTS(text("01"), text("2.5"), variable));
    REQUIRE(scratched.as.boolean == ZQ_FALSE);
    call(odds, "Add_Odds", ARGUMENTS(text("02"), text("取消"), variable));
    REQUIRE(scratched.type == ZQ_BOOLEAN && scratched.as.boolean == ZQ_TRUE);
    odds->methods->release(odds);
}

/* A page object of our own reads the facade's browser, and fills an array of ours. */
static void readPivots(const char* address)
{
    facade = create("ZqWagerlink.clsWagerlink");
    REQUIRE(facade->methods->advise(facade, onEvent, pages, NULL, &error) == 0);
    call(facade, "Navigate", ARGUMENTS(text(address)));
    nextPage();

    ZqValue window = call(facade, "frmBrowser", NO_ARGUMENTS);
    ZqValue browser = call(window.as.object, "brwWebBrowser", NO_ARGUMENTS);
    ZqObject* page = create("ZqWagerlink.pageInfoOddsTrio");
    call(page, "setDocument", ARGUMENTS(browser));
    call(page, "GetcmboPivotHorseData", NO_ARGUMENTS);
    int16_t flags[19] = {0};
    command(page, "getPivotHorseFlg", ARGUMENTS({ZQ_BOOLEAN_ARRAY, {.array = {flags, 0, 19}}}));
    for (int horse = 0; horse < 19; ++horse)
        if (flags[horse] == ZQ_TRUE)
            printf("%d\n", horse);

    facade->methods->release(facade);
    page->methods->release(page);
    ZqFreeValue(&window);
    ZqFreeValue(&browser);
}

/* The threads of the browser engine that draw and carry its messages. One of them still at work on a released
 * page when exit() frees what it uses would crash the process after main has returned. */
static void expectTheEngineEnded(void)
{
    static const char* const engineThreads[] = {"VizCompositorTh", "Chrome_InProcGp", "Chrome_IOThread",
                                                NULL};
    DIR* threads = opendir("/proc/self/task");
    for (struct dirent* thread; threads && (thread = readdir(threads));) {
        char path[300], name[32] = "";
        snprintf(path, sizeof path, "/proc/self/task/%s/comm", thread->d_name);
        FILE* file = fopen(path, "r");
        if (!file)
            continue;
        if (fgets(name, sizeof name, file))
            name[strcspn(name, "\n")] = '\0';
        fclose(file);
        for (const char* const* engine = engineThreads; *engine; ++engine)
            if (strcmp(name, *engine) == 0) {
                fprintf(stderr, "the browser engine still runs at the end: %s\n", name);
                _exit(1);
            }
    }
    if (threads)
        closedir(threads);
}

int main(int argc, char** argv)
{
    /* Registered first, so that it runs last, after whatever the library does as the process ends. */
    atexit(expectTheEngineEnded);
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        printf("usage: c_host register | unregister | values | pivots URL | release URL | bet URL PASSWORD\n"
               "       | vote URL PASSWORD release|atexit|control|keep\n"
               "A host of ZqWagerlink in plain C, for the library's tests.\n");
        return 0;
    }
    REQUIRE(argc >= 2);
    const int ends = argc == 5 && strcmp(argv[1], "vote") == 0;
    /* As a host would that lets go of what it holds as the process ends. */
    if (ends && (strcmp(argv[4], "atexit") == 0 || strcmp(argv[4], "control") == 0))
        atexit(releaseAtExit);
    if (strcmp(argv[1], "register") == 0) {
        REQUIRE(DllRegisterServer() == 0);
    } else if (strcmp(argv[1], "unregister") == 0) {
        REQUIRE(DllUnregisterServer() == 0);
    } else if (strcmp(argv[1], "values") == 0) {
        passValues();
        passVariables();
    } else if (strcmp(argv[1], "pivots") == 0 && argc == 3) {
        readPivots(argv[2]);
    } else if (strcmp(argv[1], "release") == 0 && argc == 3) {
        releaseWhileSleeping(argv[2]);
        releaseWhileSleeping(argv[2]);
    } else if (ends) {
        voteAndEnd(argv[2], argv[3], argv[4]);
        return 0;
    } else {
        REQUIRE(strcmp(argv[1], "bet") == 0 && argc == 4 && DllRegisterServer() == 0);
        if (logIn(argv[2], argv[3]) == psBetInfo) {
            betAndInquire();
        } else {
            printf("rejected\n");
            facade->methods->release(facade);
        }
    }
    REQUIRE(DllCanUnloadNow() == 0);
    return 0;
}

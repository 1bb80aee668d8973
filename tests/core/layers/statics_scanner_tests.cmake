cmake_minimum_required(VERSION 3.20)

# The holder scanner over small sources (the first line of each is line 1): what each must find,
# as "line:name", and what it must pass over (constants, functions declared in a class of the
# file, file-level statics, casts, comments).
include(${CMAKE_CURRENT_LIST_DIR}/function_local_statics.cmake)

set(failures)
file(MAKE_DIRECTORY "${SCRATCH}")
function(expect label text want)
  string(MAKE_C_IDENTIFIER "${label}" stem)
  file(WRITE "${SCRATCH}/${stem}.cpp" "${text}")
  function_local_statics("${SCRATCH}/${stem}.cpp" got)
  string(REPLACE ";" "," want "${want}")
  string(REPLACE ";" "," got "${got}")
  if(NOT got STREQUAL want)
    set(failures ${failures} "${label}: found [${got}], expected [${want}]" PARENT_SCOPE)
  endif()
endfunction()

expect("objects" [=[
Bus& bus()
{
    static Bus bus;
    return bus;
}
void f()
{
    static QHash<QString, std::pair<int, int>> seen = [] { return Seen(); }();
    static std::atomic<int> counter{0};
    static QCache<QString, QImage> pictures(4096);
    static thread_local bool handling;
    static char buffer[64];
}
]=] "3:bus;8:seen;9:counter;10:pictures;11:handling;12:buffer")

expect("pointers" [=[
Layout* Layout::create()
{
    static Layout* layout = new Layout;
    static const Style* const style = new Style;
    static QPointer<Orchestrator> latest;
    static std::function<void()> hook;
    return layout;
}
]=] "3:layout;4:style;5:latest;6:hook")

expect("constants and functions" [=[
static int fileLevel;
struct Reader {
    static bool isSpace(char c) { return c == ' '; }
    static QString decode(const Text& text);
    static void start(QObject* parent, const QString& service,
                      int index);
    static Reader* of(ChatService* chat)
    static void detachTask(QCoro::Task<void> task) { run(task); }
    static Reader make();
};
void g()
{
    static const QRegularExpression pattern(QStringLiteral("a b"));
    static constexpr int limit = 3;
    static_assert(sizeof(int) == 4);
    auto n = static_cast<int>(limit);
    // static Bus bus;
}
]=] "")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message("statics scanner: every snippet found as expected")

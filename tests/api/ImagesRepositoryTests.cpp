// The hero bundle cache: conditional downloads, what each answer does to the cache, and a cache
// that never pairs a tag with a missing file.
#include "SessionFixture.h"
#include "api/ImagesRepository.h"
#include "core/FileIO.h"
#include "platform/async/RunSync.h"

#include <fstream>

using namespace Data;
using Platform::Async::RunSync;
using Reply = TestSupport::ScriptedHttpServer::Reply;

namespace {

// Turns the text literals used in the tests into the byte vector that Get returns, so the two
// compare directly.
std::vector<std::uint8_t> Bytes(std::string const& text)
{
    return { text.begin(), text.end() };
}

// Opened in binary mode so the bytes are compared as stored. A file that cannot be opened yields
// an empty string instead of an error, so a missing cache file shows up as a failed comparison.
std::string ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// Pairs a scripted server with a real cache folder. A test changes what the server holds by
// assigning content, tag or status, calls Get, then looks in three places for the outcome: the
// returned bytes, cacheFile, and the tag stored in prefs under tagKey. The declaration order
// matters, because images is built from files and client, which must exist before it.
struct Images : ApiTests::SessionFixture {
    FileIO files { (folder / "data").string(), Platform::Async::MainThreadDispatcher::Instance() };
    Platform::Net::HttpClient client;
    Repositories::ImagesRepository images { client, prefs, files, responseHandler };
    std::string const tagKey = "ETag_/img/heroes/cardsassetbundle-android";
    std::filesystem::path const cacheFile = folder / "data" / "img" / "heroes" / "cardsassetbundle-android";

    // The bundle as the server has it now; an empty tag means the server sends none.
    std::string content = "bundle-v1";
    std::string tag = "\"v1\"";
    int status = 200;

    Images()
    {
        std::filesystem::create_directories(folder / "data");
        // The script captures this and reads the members at each request, so a later assignment
        // takes effect without setting the script again. The status test comes first, so an error
        // is sent even when the tag matches.
        game.SetScript([this](auto const& request) {
            if (status != 200)
                return Reply::Text("<h1>error</h1>", status, "text/html");
            // The comparison stands in for the server's revalidation. With tag "v1" stored on both
            // sides the answer is 304 with an empty body; an untagged server skips this and sends
            // the whole content.
            if (!tag.empty() && request.Header("If-None-Match") == tag)
                return Reply::Text("", 304, "");
            auto reply = Reply::Text(content, 200, "application/octet-stream");
            if (!tag.empty())
                reply.With("ETag", tag);
            return reply;
        });
    }
    std::vector<std::uint8_t> Get() { return RunSync(images.GetHeroImagesAssetBundle()); }
    std::string LastIfNoneMatch() const { return game.Requests().back().Header("If-None-Match"); }
};

} // namespace

TEST_F(Images, TheFirstRunDownloadsAndTheNextRevalidates)
{
    ApiTests::LogCapture log;
    EXPECT_EQ(Get(), Bytes("bundle-v1"));
    EXPECT_EQ(game.Requests().back().Method, "GET");
    EXPECT_EQ(game.Requests().back().Target, "/static/game/cardsassetbundle-android");
    EXPECT_FALSE(game.Requests().back().HasHeader("If-None-Match"));
    EXPECT_EQ(ReadFile(cacheFile), "bundle-v1");
    EXPECT_EQ(prefs.GetString(tagKey), "\"v1\"");

    // The server answers this request with an empty 304, so the nine bytes returned can only have
    // come from the cache file.
    EXPECT_EQ(Get(), Bytes("bundle-v1"));
    EXPECT_EQ(LastIfNoneMatch(), "\"v1\"");
    auto const all = log.All();
    EXPECT_NE(all.find("File cardsassetbundle-android saved"), std::string::npos);
    EXPECT_NE(all.find("File cardsassetbundle-android read from cache"), std::string::npos);

    // The stored "v1" no longer matches, so the full body comes back and replaces both file and
    // tag. The weak form is stored with its W/ prefix, since the header must later match it
    // character for character.
    content = "bundle-v2";
    tag = "W/\"v2\"";
    EXPECT_EQ(Get(), Bytes("bundle-v2"));
    EXPECT_EQ(ReadFile(cacheFile), "bundle-v2");
    EXPECT_EQ(prefs.GetString(tagKey), "W/\"v2\"");
}

TEST_F(Images, ANotModifiedAnswerWithoutTheFileReturnsItsEmptyBody)
{
    Get();
    std::filesystem::remove(cacheFile);
    // The tag is still stored, but without the file it is not sent: the download is unconditional.
    EXPECT_EQ(Get(), Bytes("bundle-v1"));
    EXPECT_FALSE(game.Requests().back().HasHeader("If-None-Match"));

    // This server says 304 even to a request without a tag. The file is removed again because the
    // download just above wrote it anew; with nothing to read, the caller gets the empty body and
    // no exception.
    game.SetScript([](auto const&) { return Reply::Text("", 304, ""); });
    std::filesystem::remove(cacheFile);
    EXPECT_TRUE(Get().empty());
}

TEST_F(Images, AnAnswerWithoutATagIsReturnedButNotCached)
{
    Get();
    content = "untagged";
    tag = "";
    // Removing the stored tag first lets the last check prove that the untagged answer added none.
    prefs.DeleteString(tagKey);
    EXPECT_EQ(Get(), Bytes("untagged"));
    EXPECT_EQ(ReadFile(cacheFile), "bundle-v1") << "the old cache file stays as it was";
    EXPECT_FALSE(prefs.HasKey(tagKey));
}

TEST_F(Images, AnErrorPageNeverReplacesTheCache)
{
    // The same kind of failure has two outcomes: with no cached file the status is thrown, while
    // after one good download the 503 below is covered by the cached bytes, and file and tag stay
    // untouched.
    status = 500;
    EXPECT_THROW(Get(), Exceptions::HttpStatusCodeException) << "no cache yet";
    status = 200;
    Get();
    status = 503;
    EXPECT_EQ(Get(), Bytes("bundle-v1"));
    EXPECT_EQ(ReadFile(cacheFile), "bundle-v1");
    EXPECT_EQ(prefs.GetString(tagKey), "\"v1\"");
}

TEST_F(Images, AFailedReplacementLeavesNoTagBehind)
{
    Get();
    content = "bundle-v2";
    tag = "\"v2\"";
    // A folder where the file should go makes the final rename fail.
    std::filesystem::remove(cacheFile);
    // This makes cacheFile itself a folder with something in it, so a finished download cannot be
    // renamed onto it. The server already holds "v2", so it sends a full body whether or not "v1"
    // is offered.
    std::filesystem::create_directories(cacheFile / "blocker");
    // Makes certain a tag is present before the failure, so its absence afterwards shows it was
    // taken away. A tag left here would claim a file that does not exist.
    prefs.SetString(tagKey, "\"v1\"");
    EXPECT_THROW(Get(), std::filesystem::filesystem_error);
    EXPECT_FALSE(prefs.HasKey(tagKey));
    EXPECT_FALSE(std::filesystem::exists(cacheFile.string() + ".download"));
}

TEST_F(Images, AStoredTagThatIsNotOneIsDropped)
{
    Get();
    // Without the surrounding quotes this is no entity tag, so it is not sent. The unconditional
    // download then overwrites it with the server's "v1".
    prefs.SetString(tagKey, "not a tag");
    EXPECT_EQ(Get(), Bytes("bundle-v1"));
    EXPECT_FALSE(game.Requests().back().HasHeader("If-None-Match"));
    EXPECT_EQ(prefs.GetString(tagKey), "\"v1\"");
    // An optional W/ followed by a quoted text is accepted, even with nothing between the quotes.
    // Missing quotes, a quote inside, a space inside and an empty string are refused.
    for (auto const& [text, valid] : std::initializer_list<std::pair<char const*, bool>> { { "\"abc\"", true }, { "W/\"abc\"", true },
             { "\"\"", true }, { "abc", false }, { "\"a\"b\"", false }, { "\"a b\"", false }, { "", false } })
        EXPECT_EQ(Repositories::ImagesRepository::IsEntityTag(text), valid) << text;
}

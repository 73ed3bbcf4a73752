/*
 * Checks web requests against a local HTTPS server that serves one request at a time. A test
 * starts a request, lets Answer serve it and wait for its end, and only then looks at the result.
 * The account query goes the same way but also needs frames to run.
 */
#include "engine/net/web_request.h"

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "net/http_mgr.h"
#include "support/frames.h"
#include "support/https_server.h"
#include "support/logged.h"

namespace tamwick {
namespace {

class Https : public testing::Test, protected HttpsServer {
protected:
    // Serves the one request that is on its way, and returns it once it is done.
    std::string Answer(int status, const std::string& body, size_t missingBytes = 0) {
        // Serving comes first, as WaitForAll could not return while the request still lacks its
        // answer.
        const std::string request = Serve(status, body, missingBytes);
        WebRequest::WaitForAll();
        return request;
    }
};

TEST_F(Https, ADownloadReplacesItsFileOnlyWhenItIsWhole) {
    const auto file = m_Folder / "bundle";
    const WebRequest whole("https://" + Host(), file);
    Answer(200, "first");
    EXPECT_EQ(whole.Error(), "");
    EXPECT_EQ(whole.DownloadedBytes(), 5);
    EXPECT_EQ(whole.Progress(), 1);

    const WebRequest cut("https://" + Host(), file);
    // With three bytes missing the request fails, and the file must still hold "first", not the
    // partial "sec".
    Answer(200, "sec", 3);
    EXPECT_TRUE(cut.Failed());
    EXPECT_EQ(AsText(Files::Read(file).value()), "first");
}

TEST_F(Https, NothingButACheckedCertificateWillDo) {
    // This runs while the server's authority is still trusted, so the name alone is what can fail.
    // The list is emptied only afterwards.
    const WebRequest wrongName("https://" + Host("127.0.0.1"));
    Answer(200, "x");
    EXPECT_TRUE(wrongName.Failed());

    WebRequest::SetTrustedAuthorities({});
    const WebRequest untrusted("https://" + Host());
    Answer(200, "x");
    EXPECT_THAT(untrusted.Error(), testing::HasSubstr("certificate"));

    for (const std::string& url : {"http://" + Host(), "file://" + (m_Folder / "trusted.pem").string()}) {
        // Nothing is served here, as these schemes are refused before any request reaches the
        // server.
        const WebRequest plain(url);
        WebRequest::WaitForAll();
        EXPECT_THAT(plain.Error(), testing::HasSubstr("not supported")) << url;
    }
}

// Of four answers two call back: "Ann", and the empty object, whose name is empty. The 404 carries
// a readable name, so it is the status that stops it.
TEST_F(Https, TheAccountQueryCallsBackOnlyWithAnAnswer) {
    HttpMgr::accountService = {Host(), "town"};
    std::vector<std::string> names;
    const std::pair<int, std::string> answers[] = {
        {200, R"({"name": "Ann", "age": 3})"}, {404, R"({"name": "Lost"})"}, {200, "not JSON"}, {200, "{}"}};
    for (const auto& [status, body] : answers) {
        HttpMgr::instance().BeginHttpGetQZRes(42, {Forever, [&](const QZRes& res) { names.push_back(res.name); }});
        RunFrames(2);
        EXPECT_THAT(Answer(status, body),
                    testing::StartsWith("GET /release/qz/account/api/?client_id=town&openid=42 "));
        RunFrames(2);
    }
    EXPECT_THAT(names, testing::ElementsAre("Ann", ""));
    EXPECT_TRUE(WasLogged("404"));
}

}  // namespace
}  // namespace tamwick

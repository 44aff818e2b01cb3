// Entry of the video player's web view tests: the web view back end is set up before the
// application object, a loopback server stands in for the video service (its page origin and a
// small player script), and the player's settings point at it.
#include "loopbackhttpserver.h"
#include "zentoquicktestsetup.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qsettings.h>
#include <QtQuickTest/quicktest.h>
#include <QtWebView/qtwebviewfunctions.h>

#include <memory>

namespace {

// A player script with the calls the page makes: the player reports ready shortly after it is
// made, and keeps its video id and state where the tests can ask for them.
const char PlayerScript[] = R"(
window.YT = {
    Player: function (elementId, options) {
        var self = this;
        self.videoId = options.videoId;
        self.vars = options.playerVars;
        self.state = -1;
        self.time = 0;
        function setState(state) {
            self.state = state;
            options.events.onStateChange({ target: self, data: state });
        }
        self.playVideo = function () { setState(1); };
        self.pauseVideo = function () { setState(2); };
        self.stopVideo = function () { setState(5); };
        self.seekTo = function (seconds) { self.time = seconds; };
        self.loadVideoById = function (settings) { self.videoId = settings.videoId; };
        self.getVideoId = function () { return self.videoId; };
        self.getPlayerState = function () { return self.state; };
        self.getCurrentTime = function () { return self.time; };
        self.getVar = function (name) { return self.vars[name]; };
        setTimeout(function () { options.events.onReady({ target: self }); }, 50);
    }
};
setTimeout(onYouTubeIframeAPIReady, 0);
)";

class WebViewQuickTestSetup : public ZentoQuickTestSetup
{
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        ZentoQuickTestSetup::qmlEngineAvailable(engine);
        if (!m_server) {
            m_server = std::make_unique<LoopbackHttpServer>(
                    [](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
                        if (request.path == "/player_api.js")
                            LoopbackHttpServer::respond(socket, "200 OK", "text/javascript",
                                                        PlayerScript);
                        else
                            LoopbackHttpServer::respond(socket, "404 Not Found");
                    });
            if (!m_server->listen())
                qFatal("the loopback server does not listen");
        }
        // The SDK's set-up names the program after its (missing) configuration; the settings
        // need an identity.
        QCoreApplication::setOrganizationDomain(QStringLiteral("webview.test.zento"));
        QSettings settings;
        settings.setValue(QStringLiteral("videoPlayer/pageBaseUrl"), m_server->url() + "/");
        settings.setValue(QStringLiteral("videoPlayer/playerApiUrl"),
                          m_server->url() + "/player_api.js");
    }

private:
    std::unique_ptr<LoopbackHttpServer> m_server;
};

} // namespace

int main(int argc, char **argv)
{
    QtWebView::initialize();
    QTEST_SET_MAIN_SOURCE_PATH
    WebViewQuickTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "zento", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "webviewquicktestmain.moc"

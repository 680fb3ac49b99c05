#include "DevServiceFixture.h"
#include "InstalledShare.h"

#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int slow = 60000;

// tinyproxy on 127.0.0.1 with basic authentication, allowed to tunnel to one port. Its port is
// one the kernel picked a moment before (tinyproxy takes its port from its configuration).
class TinyProxy
{
public:
    static constexpr QLatin1StringView user{"zelt"};
    // Written percent-encoded in the proxy URL below ("pass%2Eword-1"), as a user would for
    // characters a URL reserves; tinyproxy takes only letters, digits and a few marks.
    static constexpr QLatin1StringView password{"pass.word-1"};

    explicit TinyProxy(quint16 tunnelPort)
    {
        const auto program = QStandardPaths::findExecutable(u"tinyproxy"_s);
        if (program.isEmpty())
            return;
        for (int attempt = 0; attempt < 5 && !m_port; ++attempt) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                continue;
            const auto port = probe.serverPort();
            probe.close();
            QFile configuration(m_dir.filePath(u"tinyproxy.conf"_s));
            configuration.open(QIODevice::WriteOnly);
            configuration.write("Port " + QByteArray::number(port) +
                                "\nListen 127.0.0.1\nTimeout 60\nMaxClients 16\n"
                                "Allow 127.0.0.1\nDisableViaHeader Yes\nLogLevel Info\n"
                                "LogFile \"" +
                                QFile::encodeName(m_dir.filePath(u"tinyproxy.log"_s)) +
                                "\"\nBasicAuth " + QByteArray(user.data()) + ' ' +
                                QByteArray(password.data()) + "\nConnectPort " +
                                QByteArray::number(tunnelPort) + '\n');
            configuration.close();
            m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_process.start(program, {u"-d"_s, u"-c"_s, configuration.fileName()});
            // Up once it takes connections; gone when the port was taken meanwhile.
            for (int wait = 0; wait < 100 && m_process.state() != QProcess::NotRunning; ++wait) {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port);
                if (socket.waitForConnected(100)) {
                    m_port = port;
                    break;
                }
                QTest::qWait(50);
            }
        }
    }
    TinyProxy(const TinyProxy &) = delete;
    TinyProxy &operator=(const TinyProxy &) = delete;
    ~TinyProxy()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    quint16 port() const { return m_port; }
    QString log() const
    {
        QFile log(m_dir.filePath(u"tinyproxy.log"_s));
        log.open(QIODevice::ReadOnly);
        return QString::fromUtf8(log.readAll());
    }
    QString url(const QString &credentials) const
    {
        return u"http://"_s + credentials + u"127.0.0.1:"_s + QString::number(m_port);
    }
    // The request lines tinyproxy logged ("CONNECT localhost:8443 HTTP/1.1", "GET http://…").
    QStringList requests() const
    {
        QFile log(m_dir.filePath(u"tinyproxy.log"_s));
        log.open(QIODevice::ReadOnly);
        QStringList lines;
        static const QRegularExpression request(u"Request \\(file descriptor \\d+\\): (.*)$"_s);
        for (const auto &line : QString::fromUtf8(log.readAll()).split(u'\n')) {
            const auto match = request.match(line);
            if (match.hasMatch())
                lines.append(match.captured(1).trimmed());
        }
        return lines;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

const QString credentials = u"zelt:pass%2Eword-1@"_s;

} // namespace

// zelt-share --headless through a real HTTP proxy that wants a user name and password, against
// the development service: every request is a CONNECT tunnel, so the session cookie never
// reaches the proxy outside TLS.
class TestProxyShare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A whole share: the destinations, the prepare step, the direct PUT (refused by the
    // storage target) and the proxy PUT, and the submission.
    void shareThroughTheProxy_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::newRow("https_proxy") << u"https_proxy"_s;
        QTest::newRow("HTTPS_PROXY") << u"HTTPS_PROXY"_s;
        QTest::newRow("all_proxy") << u"all_proxy"_s;
    }

    void shareThroughTheProxy()
    {
        QFETCH(QString, variable);
        DevServiceOptions options;
        options.directUpload = DevServiceOptions::DirectUpload::Fail403;
        DevServiceFixture service(options);
        TinyProxy proxy(service.service().port());
        QVERIFY2(proxy.port(), "tinyproxy did not start (scripts/install-deps installs it)");
        InstalledShare share(service);
        share.environment().insert(variable, proxy.url(credentials));
        // Names the hosts that go around the proxy, none of them this one.
        share.environment().insert(u"no_proxy"_s, u"example.com,10.0.0.0/8"_s);

        const auto [status, output] = send(share, "report.txt");
        QVERIFY2(status == 0, qPrintable(output));
        const auto stored = share.storedShare();
        const auto upload =
            stored.value("files"_L1).toArray().first().toObject().value("upload"_L1);
        QCOMPARE(upload.toObject().value("via"_L1).toString(), u"proxy"_s);

        const auto requests = proxy.requests();
        QVERIFY2(!requests.isEmpty(), qPrintable(output + proxy.log()));
        const auto tunnel = u"CONNECT localhost:%1 HTTP/1.1"_s.arg(service.service().port());
        for (const auto &request : requests)
            QCOMPARE(request, tunnel);
        // The share's calls reuse their tunnels: fewer than its six requests (the destinations,
        // Tovi's avatar, the prepare step, two PUTs and the submission).
        QVERIFY2(requests.size() < 6, qPrintable(requests.join(u", "_s)));
    }

    void noProxyGoesAround()
    {
        DevServiceFixture service;
        TinyProxy proxy(service.service().port());
        QVERIFY(proxy.port());
        InstalledShare share(service);
        share.environment().insert(u"https_proxy"_s, proxy.url(credentials));
        share.environment().insert(u"NO_PROXY"_s, u"example.com, localhost"_s);
        const auto [status, output] = send(share, "notes.txt");
        QVERIFY2(status == 0, qPrintable(output));
        QCOMPARE(proxy.requests(), QStringList());
    }

    // A proxy that asks for credentials ends the share with one line that says so.
    void proxyCredentials_data()
    {
        QTest::addColumn<QString>("given");
        QTest::newRow("none") << QString();
        QTest::newRow("wrong password") << u"zelt:wrong@"_s;
    }

    void proxyCredentials()
    {
        QFETCH(QString, given);
        DevServiceFixture service;
        TinyProxy proxy(service.service().port());
        QVERIFY(proxy.port());
        InstalledShare share(service);
        share.environment().insert(u"https_proxy"_s, proxy.url(given));
        const auto [status, output] = send(share, "notes.txt", QProcess::SeparateChannels);
        QCOMPARE(status, 1);
        // The one line, after whatever progress was shown before.
        QCOMPARE(output.trimmed().split(u'\n').last(),
                 u"The proxy needs a user name and password: give them in the proxy address "
                 "(http://user:password@proxy:port), or check the ones given."_s);
        QVERIFY(share.storedShare().isEmpty());
    }

private:
    // Runs zelt-share --headless --to tovi on a new file; its status and its output (standard
    // error only, with SeparateChannels).
    static std::pair<int, QString>
    send(InstalledShare &share, const char *name,
         QProcess::ProcessChannelMode channels = QProcess::MergedChannels)
    {
        const auto file = share.writeFile(QString::fromUtf8(name), "shared through a proxy\n");
        QProcess process;
        share.start(process, {u"--headless"_s, u"--to"_s, u"tovi"_s, file}, channels);
        if (!process.waitForFinished(slow))
            return {-1, u"did not finish"_s};
        const auto output = channels == QProcess::MergedChannels ? process.readAll()
                                                                 : process.readAllStandardError();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(output)};
    }
};

QTEST_GUILESS_MAIN(TestProxyShare)
#include "tst_proxyshare.moc"

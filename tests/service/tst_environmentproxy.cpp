#include "service/EnvironmentProxyFactory.h"

#include <QNetworkProxy>
#include <QTest>

using namespace Qt::StringLiterals;

// Which proxy the environment gives a request, read as command-line tools read it.
class TestEnvironmentProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proxyFor_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("environment"); // NAME=VALUE
        QTest::addColumn<QString>("expected");        // "none" (not named), "direct", or a proxy

        const auto https = u"https://zelt.app/api"_s;
        const auto http = u"http://storage.example/put"_s;
        QTest::newRow("nothing set") << https << QStringList{} << u"none"_s;
        QTest::newRow("https_proxy")
            << https << QStringList{u"https_proxy=http://proxy:3128"_s} << u"http proxy:3128"_s;
        QTest::newRow("HTTPS_PROXY upper case")
            << https << QStringList{u"HTTPS_PROXY=proxy:8080"_s} << u"http proxy:8080"_s;
        QTest::newRow("lower case first")
            << https << QStringList{u"HTTPS_PROXY=upper:1"_s, u"https_proxy=lower:2"_s}
            << u"http lower:2"_s;
        QTest::newRow("http_proxy does not serve https")
            << https << QStringList{u"http_proxy=proxy:3128"_s} << u"none"_s;
        QTest::newRow("http_proxy serves http")
            << http << QStringList{u"http_proxy=proxy:3128"_s} << u"http proxy:3128"_s;
        QTest::newRow("HTTP_PROXY upper case is ignored")
            << http << QStringList{u"HTTP_PROXY=evil:3128"_s} << u"none"_s;
        QTest::newRow("all_proxy when the scheme has none")
            << https << QStringList{u"ALL_PROXY=socks5h://socks:1081"_s} << u"socks5h socks:1081"_s;
        QTest::newRow("the scheme's own before all_proxy")
            << https << QStringList{u"all_proxy=a:1"_s, u"https_proxy=b:2"_s} << u"http b:2"_s;
        QTest::newRow("no port: 1080")
            << https << QStringList{u"https_proxy=http://proxy"_s} << u"http proxy:1080"_s;
        QTest::newRow("socks5 resolves here")
            << https << QStringList{u"https_proxy=socks5://socks:1080"_s} << u"socks5 socks:1080"_s;
        QTest::newRow("credentials percent-decoded")
            << https << QStringList{u"https_proxy=http://us%40er:p%3Ass%2Fw@proxy:3128"_s}
            << u"http us@er:p:ss/w@proxy:3128"_s;
        QTest::newRow("empty value is unset")
            << https << QStringList{u"https_proxy= "_s, u"all_proxy=a:1"_s} << u"http a:1"_s;
        QTest::newRow("no TLS to a proxy: direct")
            << https << QStringList{u"https_proxy=https://proxy:443"_s} << u"direct"_s;
        QTest::newRow("no_proxy bypasses")
            << https << QStringList{u"https_proxy=p:1"_s, u"NO_PROXY=.zelt.app"_s} << u"direct"_s;
        QTest::newRow("no_proxy elsewhere")
            << https << QStringList{u"https_proxy=p:1"_s, u"no_proxy=example.com"_s}
            << u"http p:1"_s;
    }

    void proxyFor()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, environment);
        QFETCH(QString, expected);
        QProcessEnvironment variables;
        for (const auto &entry : environment)
            variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));

        const auto proxy = EnvironmentProxyFactory::proxyFor(QUrl(url), variables);
        QString described = u"none"_s;
        if (proxy && proxy->type() == QNetworkProxy::NoProxy) {
            described = u"direct"_s;
        } else if (proxy) {
            const bool socks = proxy->type() == QNetworkProxy::Socks5Proxy;
            const bool remoteNames =
                proxy->capabilities() & QNetworkProxy::HostNameLookupCapability;
            described =
                (socks ? (remoteNames ? u"socks5h "_s : u"socks5 "_s) : u"http "_s) +
                (proxy->user().isEmpty() ? QString()
                                         : proxy->user() + u':' + proxy->password() + u'@') +
                proxy->hostName() + u':' + QString::number(proxy->port());
        }
        QCOMPARE(described, expected);
    }

    void noProxy_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("bypassed");

        QTest::newRow("star") << u"*"_s << u"zelt.app"_s << 443 << true;
        QTest::newRow("exact name") << u"zelt.app"_s << u"zelt.app"_s << 443 << true;
        QTest::newRow("subdomain") << u"zelt.app"_s << u"acme.zelt.app"_s << 443 << true;
        QTest::newRow("leading dot") << u".zelt.app"_s << u"zelt.app"_s << 443 << true;
        QTest::newRow("leading star dot") << u"*.zelt.app"_s << u"a.zelt.app"_s << 443 << true;
        QTest::newRow("not a label boundary") << u"elt.app"_s << u"zelt.app"_s << 443 << false;
        QTest::newRow("case and trailing dot") << u"Zelt.App."_s << u"ZELT.app"_s << 443 << true;
        QTest::newRow("list with spaces")
            << u"example.com, localhost ,zelt.app"_s << u"localhost"_s << 8443 << true;
        QTest::newRow("matching port") << u"localhost:8443"_s << u"localhost"_s << 8443 << true;
        QTest::newRow("other port") << u"localhost:8443"_s << u"localhost"_s << 443 << false;
        QTest::newRow("address") << u"127.0.0.1"_s << u"127.0.0.1"_s << 443 << true;
        QTest::newRow("address is no suffix") << u"0.0.1"_s << u"127.0.0.1"_s << 443 << false;
        QTest::newRow("subnet") << u"10.0.0.0/8"_s << u"10.1.2.3"_s << 443 << true;
        QTest::newRow("outside the subnet") << u"10.0.0.0/8"_s << u"11.1.2.3"_s << 443 << false;
        QTest::newRow("IPv6") << u"[::1]"_s << u"::1"_s << 443 << true;
        QTest::newRow("empty entries") << u",,"_s << u"zelt.app"_s << 443 << false;
    }

    void noProxy()
    {
        QFETCH(QString, list);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, bypassed);
        QCOMPARE(EnvironmentProxyFactory::bypasses(list, host, port), bypassed);
    }
};

QTEST_GUILESS_MAIN(TestEnvironmentProxy)
#include "tst_environmentproxy.moc"

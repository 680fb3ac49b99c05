#include "DevServiceFixture.h"
#include "InstalledShare.h"
#include "VirtualDisplay.h"

#include <QBuffer>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int slow = 60000;

// The request as the Share menu's process job frames it: the CBOR of its input data, after a
// line with its length.
QByteArray framed(const QByteArray &cbor)
{
    return QByteArray::number(cbor.size()) + '\n' + cbor;
}

QByteArray request(const QJsonObject &inputData)
{
    return framed(QCborValue::fromJsonValue(inputData).toCbor());
}

QJsonObject exportData(const QStringList &urls, const QString &mimeType = u"*/*"_s)
{
    return {{u"urls"_s, QJsonArray::fromStringList(urls)}, {u"mimeType"_s, mimeType}};
}

QJsonObject shareUrlData(const QStringList &urls, const QString &title)
{
    return {{u"urls"_s, QJsonArray::fromStringList(urls)}, {u"title"_s, title}};
}

QJsonObject failed(const QString &text)
{
    return {{u"error"_s, 100}, {u"errorText"_s, text}};
}

// An installed layout around the built program: libexec/zelt-share-purpose, which starts the
// bin/zelt-share beside its own folder, whatever the test puts there.
class HelperPrefix
{
public:
    HelperPrefix()
        : m_directory(QCoreApplication::applicationDirPath() + u"/purpose-XXXXXX"_s)
    {
        QDir().mkpath(path(u"libexec"_s));
        QDir().mkpath(path(u"bin"_s));
        link(QString::fromUtf8(ZELT_PURPOSE_PROGRAM), path(u"libexec/zelt-share-purpose"_s));
    }

    QString path(const QString &name) const { return m_directory.filePath(name); }
    QString program() const { return path(u"libexec/zelt-share-purpose"_s); }

    // A hard link keeps the program's own path, by which it finds the sheet.
    static void link(const QString &from, const QString &to)
    {
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            QFile::copy(from, to);
    }

    // bin/zelt-share writes down its arguments and its standard input, and nothing else.
    void installRecorder() const
    {
        QFile recorder(path(u"bin/zelt-share"_s));
        recorder.open(QIODevice::WriteOnly);
        recorder.write("#!/bin/sh\n"
                       "cat > \"$0.input\" && printf '%s\\0' \"$@\" > \"$0.part\" &&\n"
                       "    mv \"$0.part\" \"$0.arguments\"\n");
        recorder.close();
        recorder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool hasRecorded() const { return QFile::exists(path(u"bin/zelt-share.arguments"_s)); }
    QStringList recordedArguments() const
    {
        QFile file(path(u"bin/zelt-share.arguments"_s));
        file.open(QIODevice::ReadOnly);
        auto arguments = QString::fromUtf8(file.readAll()).split(u'\0');
        arguments.removeLast();
        return arguments;
    }
    QByteArray recordedInput() const
    {
        QFile file(path(u"bin/zelt-share.input"_s));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    QTemporaryDir m_directory;
};

// What came back from one run of the program.
struct Exchange
{
    bool finished = false;
    int exitCode = -1;
    QList<QJsonObject> answers;
    QString errors;
};

// Plays the Share menu's process job: listens on a socket, sends `sent` to the program when it
// connects (closing the connection then when asked), and reads answer lines until the program
// has exited and the connection is closed.
Exchange
runHelper(const QString &program, const QString &pluginType, const QByteArray &sent,
          bool closeAfterSending = false,
          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QTemporaryDir socketDirectory;
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(socketDirectory.filePath(u"purpose"_s)))
        return {};
    QPointer<QLocalSocket> peer;
    QByteArray received;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::readyRead, [&] { received += peer->readAll(); });
        peer->write(sent);
        // At once, rather than a socket buffer at each turn of the waiting loop below.
        while (peer && peer->bytesToWrite() > 0 && peer->waitForBytesWritten(slow)) {
        }
        if (closeAfterSending && peer)
            peer->disconnectFromServer();
    });

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {u"--server"_s, server.fullServerName(), u"--pluginType"_s, pluginType,
                            u"--pluginPath"_s, u"/usr/share/kpackage/Purpose/main.sh"_s});
    Exchange exchange;
    exchange.finished = QTest::qWaitFor(
        [&] {
            return process.state() == QProcess::NotRunning &&
                   (!peer || peer->state() == QLocalSocket::UnconnectedState);
        },
        slow);
    if (peer)
        received += peer->readAll();
    exchange.exitCode = process.exitCode();
    exchange.errors = QString::fromUtf8(process.readAllStandardError());
    for (const auto &line : received.split('\n')) {
        if (!line.isEmpty())
            exchange.answers.append(QJsonDocument::fromJson(line).object());
    }
    return exchange;
}

} // namespace

// zelt-share-purpose, run as KDE's Share menu runs the package's main.sh, against a socket of
// the test's own that speaks the menu's side.
class TestPurposePlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the menu sends, and what zelt-share is asked to share: it is started with exactly
    // these arguments and this standard input, and the menu hears of success at once.
    void startsTheSheet_data()
    {
        QTest::addColumn<QString>("pluginType");
        QTest::addColumn<QJsonObject>("inputData");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");

        const QString png = u"data:image/png;name=Screenshot%20at%2010.00.png;base64,"_s +
                            QString::fromLatin1(QByteArray(600 * 1024, '\x89').toBase64());
        QTest::newRow("files from the file manager")
            << u"Export"_s
            << exportData({u"file:///home/ana/Annual%20Report%202024.pdf"_s,
                           u"file://localhost/home/ana/caf%C3%A9%20%231.txt"_s})
            << QStringList{u"--"_s, u"/home/ana/Annual Report 2024.pdf"_s,
                           u"/home/ana/café #1.txt"_s}
            << QByteArray();
        QTest::newRow("a file named like an option")
            << u"Export"_s << exportData({u"file:///tmp/--headless"_s})
            << QStringList{u"--"_s, u"/tmp/--headless"_s} << QByteArray();
        QTest::newRow("a web link keeps its form")
            << u"Export"_s << exportData({u"HTTPS://example.com/a%20b?q=1#top"_s})
            << QStringList{u"--"_s, u"HTTPS://example.com/a%20b?q=1#top"_s} << QByteArray();
        // A screenshot handed over inline is far too large for an argument.
        QTest::newRow("a screenshot as a data: URI")
            << u"Export"_s << exportData({png}, u"image/png"_s)
            << QStringList{u"--uri-list"_s, u"-"_s} << (png.toLatin1() + "\r\n");
        QTest::newRow("data and files keep their order")
            << u"Export"_s
            << exportData({u"file:///home/ana/a.txt"_s, u"data:text/plain,hello%20there"_s,
                           u"https://example.com/"_s})
            << QStringList{u"--uri-list"_s, u"-"_s}
            << QByteArray("file:///home/ana/a.txt\r\ndata:text/plain,hello%20there\r\n"
                          "https://example.com/\r\n");
        QTest::newRow("a page with its title")
            << u"ShareUrl"_s
            << shareUrlData({u"https://zelt.app/changelog"_s}, u"  Release notes\n"_s)
            << QStringList{u"--page"_s, u"-"_s}
            << QJsonDocument(QJsonObject{{u"url"_s, u"https://zelt.app/changelog"_s},
                                         {u"title"_s, u"Release notes"_s},
                                         {u"selection"_s, u""_s}})
                   .toJson(QJsonDocument::Compact);
        QTest::newRow("a page without a title is its link")
            << u"ShareUrl"_s << shareUrlData({u"https://zelt.app/changelog"_s}, u" "_s)
            << QStringList{u"--"_s, u"https://zelt.app/changelog"_s} << QByteArray();
        QTest::newRow("several links with a title")
            << u"ShareUrl"_s
            << shareUrlData({u"https://a.example/"_s, u"https://b.example/"_s}, u"Two"_s)
            << QStringList{u"--"_s, u"https://a.example/"_s, u"https://b.example/"_s}
            << QByteArray();
    }

    void startsTheSheet()
    {
        QFETCH(QString, pluginType);
        QFETCH(QJsonObject, inputData);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        HelperPrefix prefix;
        prefix.installRecorder();

        const auto exchange = runHelper(prefix.program(), pluginType, request(inputData));
        QVERIFY(exchange.finished);
        QCOMPARE(exchange.answers, (QList<QJsonObject>{{{u"output"_s, QJsonObject()}}}));
        QCOMPARE(exchange.exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(prefix.hasRecorded(), slow);
        QCOMPARE(prefix.recordedArguments(), arguments);
        QCOMPARE(prefix.recordedInput(), input);
    }

    // What cannot be shared as the user meant it is answered to the menu in one line, and the
    // sheet is not started.
    void refuses_data()
    {
        QTest::addColumn<QString>("pluginType");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("errorText");

        const QString unreadable = u"The Share menu sent a request that Zelt cannot read."_s;
        QTest::newRow("nothing to share")
            << u"Export"_s << request(exportData({})) << u"Choose a file to share."_s;
        QTest::newRow("a file on another computer")
            << u"Export"_s
            << request(exportData(
                   {u"file:///home/ana/a.txt"_s, u"sftp://ana:secret@build.example/srv/log.txt"_s}))
            << u"Zelt can share files on this computer and web links, not "
               "sftp://ana@build.example/srv/log.txt."_s;
        QTest::newRow("a file URL of another host")
            << u"Export"_s << request(exportData({u"file://nas/share/a.txt"_s}))
            << u"Zelt can share files on this computer and web links, not "
               "file://nas/share/a.txt."_s;
        QTest::newRow("a file URL with a NUL byte")
            << u"Export"_s << request(exportData({u"file:///etc/passwd%00.txt"_s}))
            << u"Zelt cannot share file:///etc/passwd%00.txt: no file has that name."_s;
        QTest::newRow("the file manager's own scheme")
            << u"Export"_s << request(exportData({u"trash:/0-notes.txt"_s}))
            << u"Zelt can share files on this computer and web links, not trash:/0-notes.txt."_s;
        QTest::newRow("not a URL")
            << u"Export"_s << request(exportData({u"/home/ana/a.txt"_s}))
            << u"Zelt cannot share /home/ana/a.txt: it is neither a file nor a link."_s;
        QTest::newRow("a line break in a URL")
            << u"Export"_s << request(exportData({u"data:text/plain,a\r\nfile:///etc/shadow"_s}))
            << unreadable;
        // The sheet's own rules for data: URIs, in its own words.
        QTest::newRow("data: URI without data")
            << u"Export"_s << request(exportData({u"data:image/png;base64"_s}))
            << u"Not a valid data: URI: data:image/png;base64"_s;
        QTest::newRow("data: URI with broken base64")
            << u"Export"_s << request(exportData({u"data:image/png;base64,iVBO*w0K"_s}))
            << u"Not a valid data: URI: data:image/png;base64,iVBO*w0K"_s;
        const QString large = u"data:application/octet-stream;base64,"_s +
                              QString::fromLatin1(QByteArray(64 * 1024 * 1024 + 1, 'z').toBase64());
        QTest::newRow("data: URI over 64 MiB")
            << u"Export"_s << request(exportData({large}))
            << large.left(48) + u"… holds more than 67 MB: save it as a file and share the file."_s;
        // Each within the bound, together more than the sheet reads.
        const QString part = u"data:text/plain,"_s + QString(51'000'000, u'a');
        QTest::newRow("data: URIs over what the sheet reads")
            << u"Export"_s << request(exportData({part, part, part, part}))
            << u"The shared data is more than Zelt takes at once. Share fewer items, or save "
               "them as files and share the files."_s;
        QTest::newRow("malformed CBOR")
            << u"Export"_s << framed("\xbf\x64urls\x9f\x61") << unreadable;
        QTest::newRow("CBOR that is not a map")
            << u"Export"_s << framed(QCborValue(u"urls"_s).toCbor()) << unreadable;
        QTest::newRow("bytes after the map")
            << u"Export"_s
            << framed(QCborValue::fromJsonValue(exportData({u"https://example.com/"_s})).toCbor() +
                      QCborValue(0).toCbor())
            << unreadable;
        QTest::newRow("urls that are not strings")
            << u"Export"_s << request({{u"urls"_s, QJsonArray{1, 2}}, {u"mimeType"_s, u"*/*"_s}})
            << unreadable;
        QTest::newRow("a length line that is no length")
            << u"Export"_s << QByteArray("twelve\n") << unreadable;
        QTest::newRow("a negative length") << u"Export"_s << QByteArray("-4\nabcd") << unreadable;
        QTest::newRow("a length beyond any request")
            << u"Export"_s << QByteArray("99999999999\n")
            << u"The Share menu's request is too large for Zelt."_s;
        QTest::newRow("an unknown plugin type")
            << u"Import"_s << request(exportData({u"https://example.com/"_s}))
            << u"Zelt cannot take this kind of share: Import"_s;
    }

    void refuses()
    {
        QFETCH(QString, pluginType);
        QFETCH(QByteArray, sent);
        QFETCH(QString, errorText);
        HelperPrefix prefix;
        prefix.installRecorder();

        const auto exchange = runHelper(prefix.program(), pluginType, sent);
        QVERIFY(exchange.finished);
        QCOMPARE(exchange.answers, QList<QJsonObject>{failed(errorText)});
        QCOMPARE(exchange.exitCode, 1);
        QVERIFY(!prefix.hasRecorded());
    }

    // A sheet that cannot be started is a failure, said as such.
    void sheetCannotStart()
    {
        HelperPrefix prefix;
        const auto exchange =
            runHelper(prefix.program(), u"Export"_s, request(exportData({u"file:///a.txt"_s})));
        QVERIFY(exchange.finished);
        QCOMPARE(exchange.answers, QList<QJsonObject>{failed(u"Zelt could not be started: "_s +
                                                             prefix.path(u"bin/zelt-share"_s) +
                                                             u": No such file or directory"_s)});
        QCOMPARE(exchange.exitCode, 1);
    }

    // The menu goes away before the request is whole: nothing can be answered, nothing starts,
    // and the program ends.
    void menuGoesAway_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("before the length") << QByteArray();
        QTest::newRow("in the length line") << QByteArray("12");
        QTest::newRow("half-way through the request") << QByteArray("100\n\xa1\x64urls");
    }

    void menuGoesAway()
    {
        QFETCH(QByteArray, sent);
        HelperPrefix prefix;
        prefix.installRecorder();
        const auto exchange = runHelper(prefix.program(), u"Export"_s, sent, true);
        QVERIFY(exchange.finished);
        QCOMPARE(exchange.answers, QList<QJsonObject>());
        QCOMPARE(exchange.exitCode, 1);
        QVERIFY2(exchange.errors.contains(
                     u"The Share menu ended the request before sending all of it."_s),
                 qPrintable(exchange.errors));
        QVERIFY(!prefix.hasRecorded());
    }

    void shareReachesTheService_data()
    {
        QTest::addColumn<VirtualDisplay::Platform>("platform");
        for (const auto platform :
             {VirtualDisplay::Platform::X11, VirtualDisplay::Platform::Wayland})
            QTest::newRow(VirtualDisplay::name(platform)) << platform;
    }

    // Dolphin's Share menu on a file and Spectacle's on a screenshot, all the way: the sheet opens
    // in a window, with the activation token the menu's host gave the helper, Send sends, and the
    // development service has both items.
    void shareReachesTheService()
    {
        QFETCH(VirtualDisplay::Platform, platform);
        if (!VirtualDisplay::toolsInstalled(platform))
            QSKIP("needs Xvfb, xdotool and weston (scripts/install-deps installs them)");
        // The sheet runs detached, out of the test's reach: it ends with its display at the
        // latest.
        const VirtualDisplay screen(platform);
        QVERIFY(screen.isReady());

        DevServiceFixture service;
        InstalledShare prefix(service);
        const QString helper = prefix.addHelper(u"zelt-share-purpose"_s);
        auto environment = prefix.environment();
        screen.addTo(environment);
        environment.insert(u"XDG_ACTIVATION_TOKEN"_s, u"dolphin-token-3"_s);
        environment.insert(u"DESKTOP_STARTUP_ID"_s, u"dolphin-3_TIME33"_s);
        // Qt Quick's software renderer leaves each Image element's pixmap in a cycle when the
        // window goes (see the views' suite).
        environment.insert(u"ASAN_OPTIONS"_s,
                           environment.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
        QFile notes(prefix.path(u"notes.txt"_s));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("meeting notes\n");
        notes.close();
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(QColor(0x35, 0x84, 0xe4));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));

        const auto exchange =
            runHelper(helper, u"Export"_s,
                      request(exportData({QUrl::fromLocalFile(notes.fileName()).toString(),
                                          u"data:image/png;name=shot.png;base64,"_s +
                                              QString::fromLatin1(png.toBase64())})),
                      false, environment);
        QVERIFY(exchange.finished);
        QCOMPARE(exchange.answers, (QList<QJsonObject>{{{u"output"_s, QJsonObject()}}}));

        const auto sheet = screen.waitForSheet(slow);
        QVERIFY(sheet.process > 0);
        QCOMPARE(VirtualDisplay::startedWith(sheet, "XDG_ACTIVATION_TOKEN"),
                 QByteArray("dolphin-token-3"));
        QCOMPARE(VirtualDisplay::startedWith(sheet, "DESKTOP_STARTUP_ID"),
                 QByteArray("dolphin-3_TIME33"));
        if (platform == VirtualDisplay::Platform::X11)
            QTRY_COMPARE_WITH_TIMEOUT(screen.startupId(sheet),
                                      u"_NET_STARTUP_ID(UTF8_STRING) = \"dolphin-3_TIME33\""_s,
                                      slow);
        const auto count = [&service](const QString &start) {
            int lines = 0;
            for (const auto &line : service.logLines())
                lines += line.startsWith(start);
            return lines;
        };
        QTRY_VERIFY_WITH_TIMEOUT(count(u"GET /api/tovi/native-share/destinations"_s) == 1, slow);
        // Send, at the top right, sends once the items are in; pressing it again while sending
        // does nothing.
        for (int i = 0; i < 30 && count(u"POST /api/tovi/native-share "_s) == 0; ++i) {
            screen.click(sheet, 514, 15);
            QTest::qWait(1000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(prefix.temporaryDirectories().isEmpty(), slow);

        const auto stored = prefix.storedShare();
        QVERIFY(!stored.isEmpty());
        QStringList names;
        for (const auto &file : stored.value("files"_L1).toArray())
            names.append(file.toObject().value("filename"_L1).toString());
        QCOMPARE(names, (QStringList{u"notes.txt"_s, u"shot.jpg"_s}));
    }

    // Run by hand, or with a socket nobody listens on: one line on standard error.
    void withoutTheMenu_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("line");
        QTest::newRow("no --server")
            << QStringList() << 2
            << u"zelt-share-purpose: KDE's Share menu starts this program with --server SOCKET; "
               "run zelt-share to share from a terminal.\n"_s;
        QTest::newRow("nobody listening")
            << QStringList{u"--server"_s, u"/nonexistent/socket"_s, u"--pluginType"_s, u"Export"_s}
            << 1 << u"zelt-share-purpose: The Share menu cannot be reached: "_s;
    }

    void withoutTheMenu()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, line);
        HelperPrefix prefix;
        prefix.installRecorder();
        QProcess process;
        process.start(prefix.program(), arguments);
        QVERIFY(process.waitForFinished(slow));
        QCOMPARE(process.exitCode(), exitCode);
        // Past the line's start the words are Qt's own.
        const auto errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.startsWith(line) && errors.count(u'\n') == 1, qPrintable(errors));
        QVERIFY(!prefix.hasRecorded());
    }
};

QTEST_GUILESS_MAIN(TestPurposePlugin)
#include "tst_purposeplugin.moc"

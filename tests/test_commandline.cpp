#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program's answers to --help and --version, given without a display as on a server.
class CommandLineTest : public QObject {
    Q_OBJECT

  private:
    struct Answer {
        int exitCode;
        QString out;
        QString err;
    };

    static Answer run(const QStringList& arguments) {
        QProcess korvel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        korvel.setProcessEnvironment(environment);
        korvel.start(KORVEL_EXE, arguments);
        if (!korvel.waitForFinished(30000))
            return {-1, "", "korvel did not finish"};
        return {korvel.exitStatus() == QProcess::NormalExit ? korvel.exitCode() : -1,
                QString::fromUtf8(korvel.readAllStandardOutput()),
                QString::fromUtf8(korvel.readAllStandardError())};
    }

  private slots:
    void versionPrintsTheProgramAndItsVersion() {
        for (const QString& option : QStringList{"--version", "-v"}) {
            const Answer answer = run({option});
            QCOMPARE(answer.exitCode, 0);
            QCOMPARE(answer.out, QString("korvel " KORVEL_VERSION "\n"));
            QCOMPARE(answer.err, QString());
        }
    }

    void helpTellsEveryWayToStartTheProgram() {
        for (const QString& option : QStringList{"--help", "-h"}) {
            const Answer answer = run({option});
            QCOMPARE(answer.exitCode, 0);
            QCOMPARE(answer.err, QString());
            for (const QString& part :
                 QStringList{"Usage: " KORVEL_EXE " [options]", "opens its main window",
                             "-h, --help", "-v, --version", "korvel --copy-database FROM TO",
                             "--copy-database <FROM TO>", "postgresql://user@host:5432/korvel"})
                QVERIFY2(answer.out.contains(part), qPrintable(part + " is not in\n" + answer.out));
        }
    }

    // Answered on the console, never by a window: without a display one would abort.
    void anUnknownOptionOrArgumentIsRefusedWithTheUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("misspelt option") << QStringList{"--verison"} << "Unknown option 'verison'.";
        QTest::newRow("after a known one")
            << QStringList{"--version", "--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("beside Qt's own options")
            << QStringList{"-platform", "offscreen", "-x"} << "Unknown option 'x'.";
        QTest::newRow("argument") << QStringList{"notes.txt"} << "Unknown argument 'notes.txt'.";
    }

    void anUnknownOptionOrArgumentIsRefusedWithTheUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        const Answer answer = run(arguments);
        QCOMPARE(answer.exitCode, 2);
        QCOMPARE(answer.out, QString());
        QVERIFY2(answer.err.startsWith(refusal + "\n\nUsage: " KORVEL_EXE " [options]"),
                 qPrintable(answer.err));
        QVERIFY2(answer.err.contains("korvel --copy-database FROM TO"), qPrintable(answer.err));
    }

    // Refused as the menu refuses it, before anything is copied, and the password never shown.
    void aPasswordInAServerAddressIsRefused_data() {
        QTest::addColumn<bool>("toServer");
        QTest::addColumn<QString>("address");
        QTest::newRow("to, in the user part") << true << "postgresql://clinic:s3cret@dbhost/korvel";
        QTest::newRow("from, as a parameter")
            << false << "postgresql://clinic@dbhost/korvel?password=s3cret";
    }

    void aPasswordInAServerAddressIsRefused() {
        QFETCH(bool, toServer);
        QFETCH(QString, address);
        QTemporaryDir dir;
        const QString file = dir.filePath("korvel_data.mdb");
        const Answer answer =
            run({"--copy-database", toServer ? file : address, toServer ? address : file});
        QCOMPARE(answer.exitCode, 2);
        QCOMPARE(answer.out, QString());
        QCOMPARE(answer.err, QString("The password is never kept in the settings: put it in the "
                                     "file ~/.pgpass (host:port:database:user:password) and give "
                                     "the address without it.\n"));
        QVERIFY(!QFileInfo::exists(file));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"

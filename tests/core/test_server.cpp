#include "core/backup.h"
#include "core/server_connection.h"
#include "core/startup.h"
#include "logic/sale_store.h"
#include "logic/shop_copy.h"
#include "logic/shop_database.h"
#include "support/test_shop.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

// A shop on a server: statements as the server reads them, a server that
// cannot be reached, a till made for a shop on a server, a connection lost
// in the middle of a save, and a whole shop copied to a server and back.
class TestServer final : public QObject
{
    Q_OBJECT
private slots:
    void statementsNumberTheirValues_data();
    void statementsNumberTheirValues();
    void anUnreachableServerFailsTheStartAtOnce_data();
    void anUnreachableServerFailsTheStartAtOnce();
    void aTillJoinsTheShopOnTheServer();
    void aSaveCutOffByALostConnectionStoresNothingAndCanBeMadeAgain();
    void aLongSaleTakesAHandfulOfStatements();
    void aShopCopiedToTheServerAndBackKeepsEveryRow();
    void aRestoreOnTheServerWaitsForTheOtherTills();
};

void TestServer::statementsNumberTheirValues_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("numbered");
    QTest::newRow("bare") << u"a=? and b=?"_s << u"a=$1 and b=$2"_s;
    QTest::newRow("numbered") << u"a=?2 or b=?1"_s << u"a=$2 or b=$1"_s;
    QTest::newRow("bare after numbered") << u"?3, ?"_s << u"$3, $4"_s;
    QTest::newRow("quoted texts and names") << u"'?' || \"?\" || ?"_s << u"'?' || \"?\" || $1"_s;
    QTest::newRow("doubled quote") << u"'it''s ?' = ?"_s << u"'it''s ?' = $1"_s;
}

void TestServer::statementsNumberTheirValues()
{
    QFETCH(QString, sql);
    QTEST(ServerConnection::numbered(sql), "numbered");
}

void TestServer::anUnreachableServerFailsTheStartAtOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("named");
    QTest::newRow("no socket") << u"postgresql://kasir:rahasia@/toko?host=/tidak-ada"_s
                               << u"server /tidak-ada, database toko: "_s;
    QTest::newRow("closed port") << u"postgres://kasir:rahasia@127.0.0.1:1/toko"_s
                                 << u"server 127.0.0.1, database toko: "_s;
}

void TestServer::anUnreachableServerFailsTheStartAtOnce()
{
    QFETCH(QString, address);
    QFETCH(QString, named);
    QTemporaryDir folder;
    QVERIFY(config::writeConnection(QDir(folder.path()), {address, {}, {}}));
    ScriptedMessages messages;
    FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
    AppContext context(messages, clock, QDir(folder.path()));
    QElapsedTimer timer;
    timer.start();
    const QString reason = startUp(context).reason();
    QVERIFY(timer.elapsed() < 6000);
    QVERIFY2(reason.startsWith(u"Tidak dapat membuka database: "_s + named), qPrintable(reason));
    QVERIFY(!reason.contains(u"rahasia"_s));
}

void TestServer::aTillJoinsTheShopOnTheServer()
{
    if (!TestShop::onServer())
        QSKIP("a till of a shop on a server needs the server");
    TestShop shop;
    QVERIFY2(shop.error().isEmpty(), qPrintable(shop.error()));
    // A server that already holds a shop is never made again.
    QVERIFY(shopdb::create(shop.databasePath(), false)
                .reason()
                .startsWith(u"Database di server sudah berisi tabel, tidak diubah"_s));

    QTemporaryDir till;
    const ShopIdentity identity{u"Toko Dua"_s, u"Jl. Contoh 2"_s, u"-"_s};
    QVERIFY(shopdb::createShop(QDir(till.path()), identity, shop.databasePath()));
    QCOMPARE(config::readConnection(QDir(till.path())).databasePath, shop.databasePath());
    QVERIFY(!QFileInfo::exists(QDir(till.path()).filePath(u"toko.db3"_s)));

    QString error;
    const QString empty = TestShop::serverAddress(error);
    QTemporaryDir lost;
    QVERIFY(shopdb::createShop(QDir(lost.path()), identity, empty)
                .reason()
                .startsWith(u"Server belum berisi data toko"_s));
    QVERIFY(!QFileInfo::exists(QDir(lost.path()).filePath(u"conn.txt"_s)));
}

void TestServer::aSaveCutOffByALostConnectionStoresNothingAndCanBeMadeAgain()
{
    if (!TestShop::onServer())
        QSKIP("a lost connection needs the server");
    TestShop shop(TestShop::Data::Demo);
    QVERIFY2(shop.error().isEmpty(), qPrintable(shop.error()));
    Database& db = shop.db();
    const QString backend = db.value(u"select pg_backend_pid()"_s).value();
    Database other;
    QVERIFY(other.open(shop.databasePath()));
    // The server loses this till's connection as the first line is written.
    bool cut = false;
    db.traceStatements([&](const QString& sql) {
        if (!cut && sql.startsWith(u"insert into itempenjualan"_s))
            cut = other.exec(u"select pg_terminate_backend(?, 5000)"_s, {backend.toInt()});
    });
    const QList<DocumentLine> line{
        {u"2001"_s, u"Mi Instan Goreng"_s, u"1"_s, u"bungkus"_s, u"3200"_s, u"0"_s, u"3200"_s}};
    const CashierDocument sale{
        Side::Sales, u"2024-03-07"_s, u"2024-03-07"_s, u"PL-00000"_s, u"Bebas"_s, u"kasir"_s,
        u"3200"_s,   u"0"_s,          u"3200"_s,       u"5000"_s,     line};
    const Outcome<QString> first = sales::store(db, sale);
    QVERIFY(cut);
    QVERIFY(first.reason().contains(u"koneksi ke server terputus"_s));
    QCOMPARE(other.value(u"select count(*) from transaksi"_s).value(), u"0"_s);
    QCOMPARE(other.value(u"select stock from barang where kode='2001'"_s).value(), u"200"_s);

    const Outcome<QString> again = sales::store(db, sale);
    QVERIFY2(again, qPrintable(again.reason()));
    QCOMPARE(other.value(u"select count(*) from transaksi"_s).value(), u"1"_s);
    QCOMPARE(other.value(u"select stock from barang where kode='2001'"_s).value(), u"199"_s);
}

// Each statement is a round trip to a server over the network (0.2-1 ms):
// a sale's lines go in a few statements, whatever their number.
void TestServer::aLongSaleTakesAHandfulOfStatements()
{
    TestShop shop(TestShop::Data::Demo);
    QVERIFY2(shop.error().isEmpty(), qPrintable(shop.error()));
    Database& db = shop.db();
    QList<DocumentLine> lines;
    for (int i = 0; i < 50; ++i) {
        lines.append(i % 2 ? DocumentLine{u"2001"_s, u"Mi Instan Goreng"_s, u"2"_s, u"bungkus"_s,
                                          u"3200"_s, u"0"_s, u"6400"_s}
                           : DocumentLine{u"1001"_s, u"Beras Pandan Wangi 5 kg"_s, u"1"_s,
                                          u"karung"_s, u"68500"_s, u"0"_s, u"68500"_s});
    }
    const CashierDocument sale{
        Side::Sales,  u"2024-03-07"_s, u"2024-03-07"_s, u"PL-00000"_s, u"Bebas"_s, u"kasir"_s,
        u"1872500"_s, u"0"_s,          u"1872500"_s,    u"1872500"_s,  lines};
    int statements = 0;
    db.traceStatements([&](const QString&) { ++statements; });
    QVERIFY(sales::store(db, sale));
    db.traceStatements({});
    QVERIFY2(statements <= 8, qPrintable(QString::number(statements)));
    QCOMPARE(db.value(u"select count(*) from itempenjualan"_s).value(), u"50"_s);
    QCOMPARE(db.value(u"select stock from barang where kode='2001'"_s).value(), u"150"_s);
    QCOMPARE(db.value(u"select stock from barang where kode='1001'"_s).value(), u"15"_s);
}

void TestServer::aShopCopiedToTheServerAndBackKeepsEveryRow()
{
    if (!TestShop::onServer())
        QSKIP("a copy to a server needs the server");
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(u"toko.db3"_s);
    QVERIFY(shopdb::create(file, true));
    {
        Database db;
        QVERIFY(db.open(file));
        // An older file's empty amount, and texts a COPY line must escape.
        QVERIFY(db.execScript(
            u"insert into transaksi (Kode, Tunai, Jumlah) values ('JL-00000000000002', '', 7), "
            "('JL-00000000000001', '12abc', null);"
            "insert into itempenjualan (Kode, NamaBarang, Qty) values "
            "('JL-00000000000002', 'a\tb\\c\nd', 2), ('JL-00000000000001', null, 1.5)"_s));
    }
    QString error;
    const QString server = TestShop::serverAddress(error);
    const Outcome<shopcopy::Copied> there = shopcopy::copy(file, server);
    QVERIFY2(there, qPrintable(there.reason()));
    QCOMPARE(there->rows, 24); // 13 products, 6 parties, 2 documents, 2 lines, 1 user
    QCOMPARE(there->changed, QStringList{u"transaksi.tunai: 2 teks dibaca sebagai angka"_s});
    QVERIFY(
        shopcopy::copy(file, server).reason().startsWith(u"Database tujuan sudah berisi data"_s));

    const QString back = QDir(folder.path()).filePath(u"kembali.db3"_s);
    QVERIFY(shopcopy::copy(server, back));
    const auto rows = [](const QString& path, const QString& sql) {
        Database db;
        return db.open(path, Database::Access::ReadOnly) ? db.select(sql).value()
                                                         : QList<QStringList>();
    };
    // Documents come back in the order they were stored, the texts as typed,
    // the empty amount as the 0 a file's arithmetic read in it.
    const QString documents = u"select Kode, Tunai, Jumlah from transaksi order by rowid"_s;
    QCOMPARE(rows(back, documents),
             (QList<QStringList>{{u"JL-00000000000002"_s, u"0"_s, u"7"_s},
                                 {u"JL-00000000000001"_s, u"12"_s, QString()}}));
    const QString lines = u"select * from itempenjualan order by rowid"_s;
    QCOMPARE(rows(back, lines), rows(file, lines));
    const QString products = u"select * from barang order by kode"_s;
    QCOMPARE(rows(back, products), rows(file, products));

    // A server's backup is the same self-contained file as a file's.
    Database db;
    QVERIFY(db.open(server));
    const QString saved = QDir(folder.path()).filePath(u"BackUp.datatoko"_s);
    QVERIFY(shopcopy::save(db, saved));
    QVERIFY(backup::checkShopFile(saved));
    QCOMPARE(rows(saved, products), rows(file, products));
}

void TestServer::aRestoreOnTheServerWaitsForTheOtherTills()
{
    if (!TestShop::onServer())
        QSKIP("a restore on a server needs the server");
    QString error;
    const QString server = TestShop::serverDatabase(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(shopdb::create(server, true));
    QTemporaryDir folder;
    const QDir shop(folder.path());
    Database db;
    QVERIFY(db.open(server));
    const QString saved = shop.filePath(u"BackUp.datatoko"_s);
    QVERIFY(shopcopy::save(db, saved));
    QVERIFY(db.exec(u"insert into transaksi (Kode, Tunai) values ('KM-00000000000001', 5)"_s));
    const QDateTime now(QDate(2024, 3, 9), QTime(8, 0));
    {
        Database otherTill;
        QVERIFY(otherTill.open(server));
        QCOMPARE(
            shopcopy::restore(db, saved, now, shop).reason(),
            u"Masih ada 1 kasir lain yang terhubung ke server; tutup toko di kasir lain dulu."_s);
    }
    // The server notices a till that closed a moment later.
    QTRY_COMPARE(db.value(u"select count(*) from pg_stat_activity where datname = "
                          "current_database() and pid <> pg_backend_pid() and "
                          "backend_type = 'client backend'"_s)
                     .value(),
                 u"0"_s);
    const Outcome<QString> restored = shopcopy::restore(db, saved, now, shop);
    QVERIFY2(restored, qPrintable(restored.reason()));
    QCOMPARE(*restored, shop.filePath(u"sebelum-restore-20240309-080000.datatoko"_s));
    QCOMPARE(db.value(u"select count(*) from transaksi"_s).value(), u"0"_s);
    QCOMPARE(db.value(u"select count(*) from barang"_s).value(), u"13"_s);
    // The safety copy holds the data from before the restore.
    Database before;
    QVERIFY(before.open(*restored, Database::Access::ReadOnly));
    QCOMPARE(before.value(u"select count(*) from transaksi"_s).value(), u"1"_s);
}

QTEST_GUILESS_MAIN(TestServer)
#include "test_server.moc"

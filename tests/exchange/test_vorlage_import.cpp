// Templates from STL and OBJ files: format, analysis, import, edges.
#include "ExchangeTestSupport.h"

#include "cad/VorlageAnzeige.h"
#include "project/VorlageImportU.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

using Dreieck = std::array<RPunkt, 3>;

// Builds a binary STL: 80 bytes of header, a count of 4 bytes, then 50 bytes for each triangle. A
// negative angekuendigt writes the true count; other values let the header announce more or fewer
// triangles than follow.
QByteArray binaerSTL(const std::vector<Dreieck>& dreiecke, const QByteArray& kopf = "binaer",
                     qint64 angekuendigt = -1)
{
    // Pads a short header and cuts a long one, so the count starts at byte 80 in either case.
    QByteArray b = kopf.leftJustified(80, ' ', true);
    const quint32 n = angekuendigt < 0 ? quint32(dreiecke.size()) : quint32(angekuendigt);
    char zahl[4];
    qToLittleEndian(n, zahl);
    b.append(zahl, 4);
    for (const Dreieck& d : dreiecke) {
        // Narrows to float and writes its bits in little-endian order, whatever the byte order of
        // the machine.
        auto f = [&](double v) {
            const float x = float(v);
            quint32 bits;
            std::memcpy(&bits, &x, 4);
            char c[4];
            qToLittleEndian(bits, c);
            b.append(c, 4);
        };
        // The normal is left at zero, so a reader can't take the orientation from it.
        f(0), f(0), f(0);
        for (const RPunkt& p : d)
            f(p.X), f(p.Y), f(p.Z);
        // The two attribute bytes complete the record: 12 for the normal, 36 for the corners, 2
        // here.
        b.append(2, '\0');
    }
    return b;
}

// Writes the text form with CR LF line ends. QByteArray::number keeps six significant digits by
// default: 1.0003 survives, 1.000004 would become 1.
QByteArray asciiSTL(const std::vector<Dreieck>& dreiecke)
{
    QByteArray b = "solid test\r\n";
    for (const Dreieck& d : dreiecke) {
        b += "facet normal 0 0 0\r\nouter loop\r\n";
        for (const RPunkt& p : d)
            b += "  vertex " + QByteArray::number(p.X) + ' ' + QByteArray::number(p.Y) + ' ' + QByteArray::number(p.Z)
                 + "\r\n";
        b += "endloop\r\nendfacet\r\n";
    }
    return b + "endsolid test\r\n";
}

// The 12 triangles of a closed cube of edge a, outward.
std::vector<Dreieck> wuerfel(double a)
{
    // Corners 0 to 3 form the bottom, 4 to 7 lie above them in the same order.
    const RPunkt p[8] = {{0, 0, 0}, {a, 0, 0}, {a, a, 0}, {0, a, 0}, {0, 0, a}, {a, 0, a}, {a, a, a}, {0, a, a}};
    // Each face runs counter-clockwise seen from outside; the bottom 0, 3, 2, 1 therefore has its
    // normal pointing down.
    const int q[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<Dreieck> r;
    for (const auto& f : q) {
        // Both triangles share the diagonal from the first to the third corner. Six faces give 12
        // triangles with 36 corners, but only 8 different points.
        r.push_back({p[f[0]], p[f[1]], p[f[2]]});
        r.push_back({p[f[0]], p[f[2]], p[f[3]]});
    }
    return r;
}

// A flat grid of n x n squares, two triangles each.
std::vector<Dreieck> raster(int n, double schritt)
{
    std::vector<Dreieck> r;
    r.reserve(size_t(2 * n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const RPunkt a{i * schritt, j * schritt, 0}, b{(i + 1) * schritt, j * schritt, 0},
                c{(i + 1) * schritt, (j + 1) * schritt, 0}, d{i * schritt, (j + 1) * schritt, 0};
            // The two triangles of a square share the diagonal a to c and have the same
            // orientation.
            r.push_back({a, b, c});
            r.push_back({a, c, d});
        }
    return r;
}

class VorlageImport : public cadtest::CadFixture {
protected:
    // Writing under a name used before replaces the old content. The file is closed when f goes
    // out of scope, so the returned path can be read at once.
    QString Datei(const char* name, const QByteArray& bytes)
    {
        const QString pfad = tmp.file(QString::fromLatin1(name));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad;
    }
    TVorlageAnalyse Analyse(const QString& datei)
    {
        TVorlageAnalyse a;
        AnalyseVorlage(a, datei);
        return a;
    }
    // Runs the whole chain: analysis, default options derived from it, the test's changes to them,
    // then the import with the same analysis.
    std::unique_ptr<TVorlage> Laden(const QString& datei, const std::function<void(TVorlageOptionen&)>& aendern = {})
    {
        const TVorlageAnalyse a = Analyse(datei);
        TVorlageOptionen o = VorlageStandardOptionen(a);
        if (aendern)
            aendern(o);
        return ImportVorlage(datei, a, o);
    }
    // The message of the EVorlageImport the action raises.
    static QString Meldung(const std::function<void()>& action)
    {
        // Other exception types pass through and fail the test. If nothing is thrown, the
        // substitute text matches none of the expected messages, so a missing error shows up in
        // the comparison.
        try {
            action();
        } catch (const EVorlageImport& e) {
            return e.Message();
        }
        return QStringLiteral("(keine Ausnahme)");
    }
};

TEST_F(VorlageImport, BinarySizeRuleWinsOverTheSolidHeader)
{
    // The header begins with "solid" like a text file, but the size fits the binary layout
    // exactly: 80 + 4 + 12 * 50 = 684 bytes.
    const QString datei = Datei("modell.STL", binaerSTL(wuerfel(1), "solid aber binaer"));
    EXPECT_EQ(DetectVorlageFormat(datei), vaSTLBinaer);
    const TVorlageAnalyse a = Analyse(datei);
    EXPECT_EQ(a.Dreiecksanzahl, 12);
    // The analysis counts corners as they stand in the file, 12 * 3; only the import merges them
    // into 8 points.
    EXPECT_EQ(a.Punktanzahl, 36);
    EXPECT_EQ(Laden(datei)->Punkte.size(), 8u);

    EXPECT_EQ(DetectVorlageFormat(Datei("a.stl", asciiSTL(wuerfel(1)))), vaSTLAscii);
    // Five bytes can't hold a binary header and count, so the file is taken as text.
    EXPECT_EQ(DetectVorlageFormat(Datei("kurz.stl", "solid")), vaSTLAscii);
    // For OBJ the extension is enough, in any case of letters and even with an empty file.
    EXPECT_EQ(DetectVorlageFormat(Datei("a.Obj", "")), vaOBJ);
    EXPECT_EQ(DetectVorlageFormat(Datei("a.ply", "")), vaUnbekannt);
}

TEST_F(VorlageImport, AnnouncedCountsBeyondTheFileFailBeforeAnyAllocation)
{
    struct Fall {
        const char* name;
        QByteArray bytes;
        const char* meldung;
    };
    // The largest 32-bit count would need 4294967295 * 50 bytes of triangles, a product that
    // itself no longer fits into 32 bits.
    QByteArray riesig = binaerSTL({}, "kein kopf", 4294967295LL);
    riesig.append(16, '\0'); // 100 bytes
    // The first row announces 13 triangles but holds 12: 734 bytes needed, 684 present. Text
    // formats quote the faulty line in the message; a binary file has no lines, so the triangle is
    // named instead, counted from 1.
    const Fall faelle[] = {
        {"ohne_solid.stl", binaerSTL(wuerfel(1), "kopf", 13),
         "Die STL-Datei ist unvollstaendig: 13 Dreiecke angekuendigt, Datei zu kurz."},
        {"riesig.stl", riesig, "Die STL-Datei ist unvollstaendig: 4294967295 Dreiecke angekuendigt, Datei zu kurz."},
        {"leer.stl", "solid leer\nendsolid\n", "Die Datei enthaelt keine Dreiecke - sie ist leer oder kein 3D-Modell."},
        {"leer.obj", "# nichts\n", "Die Datei enthaelt keine Dreiecke - sie ist leer oder kein 3D-Modell."},
        {"bild.png", "x", "Nur STL- und OBJ-Dateien koennen als Vorlage geladen werden."},
        {"nan.stl", "solid x\nvertex 1 nan 0\n", "Die Datei enthaelt eine ungueltige Zahl: \"nan\" (Zeile \"vertex 1 nan 0\")."},
        {"gross.obj", "v 1e300 0 0\n", "Die Datei enthaelt eine ungueltige Zahl: \"1e300\" (Zeile \"v 1e300 0 0\")."},
        {"komma.obj", "v 1,5 0 0\n", "Die Datei enthaelt eine ungueltige Zahl: \"1,5\" (Zeile \"v 1,5 0 0\")."},
        {"halb.obj", "v 1 2\n", "Die Datei enthaelt eine unvollstaendige Zeile: \"v 1 2\"."},
        {"inf.stl", binaerSTL({{RPunkt{0, 0, 0}, RPunkt{INFINITY, 0, 0}, RPunkt{0, 1, 0}}}),
         "Die Datei enthaelt eine ungueltige Zahl: \"inf\" (Zeile \"Dreieck 1\")."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = Datei(f.name, f.bytes);
        // Only the analysis runs here, so each of these errors has to be raised before an import
        // is begun.
        EXPECT_EQ(Meldung([&] { Analyse(datei); }), QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(QFileInfo(tmp.file("riesig.stl")).size(), 100);
    const QString fehlt = tmp.file("fehlt.stl");
    EXPECT_EQ(Meldung([&] { Analyse(fehlt); }), QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(fehlt));
}

TEST_F(VorlageImport, UnitGuessFollowsTheDiagonal)
{
    const struct {
        double diagonale;
        double faktor;
    } faelle[] = {{250, 1}, {2500, 0.01}, {25000, 0.001}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.diagonale);
        // The point at y = 1 keeps the triangle from collapsing and hardly lengthens the diagonal:
        // 250 becomes about 250.002.
        const QString datei = Datei("d.obj", "v 0 0 0\nv " + QByteArray::number(f.diagonale) + " 0 0\nv 0 1 0\nf 1 2 3\n");
        EXPECT_EQ(Analyse(datei).Einheitfaktor, f.faktor);
    }
}

TEST_F(VorlageImport, ObjFromAModellingProgramHasYUp)
{
    // The comment follows an empty line and has blanks at both ends; the analysis must find it and
    // trim it. The program name is matched regardless of case.
    const QString datei = Datei("blender.obj",
                                "\n#   Exported by BLENDER 3.6 \nv 0 0 0\nv 2 0 0\nv 0 5 -3\nf 1 2 3\n");
    const TVorlageAnalyse a = Analyse(datei);
    EXPECT_EQ(a.Kommentar, QStringLiteral("Exported by BLENDER 3.6"));
    EXPECT_TRUE(a.YOben);
    // Without the move to the origin, Max shows the turned coordinates directly: the file's point
    // 0, 5, -3 becomes 0, 3, 5.
    auto v = Laden(datei, [](TVorlageOptionen& o) { o.InNullpunkt = false; });
    // The file's Y is the height, its Z points to the viewer (minus Y).
    EXPECT_EQ(v->Max.Z, 5);
    EXPECT_EQ(v->Max.Y, 3);
    EXPECT_FALSE(Analyse(Datei("cad.obj", "# Vermessung\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")).YOben);
}

TEST_F(VorlageImport, ObjFacesAreFannedAndIndicesResolved)
{
    // Five points, so valid indices run from 1 to 5 or from -5 to -1; the stored triangles count
    // from 0.
    const QByteArray punkte = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 5 5 5\n";
    // Only the number before the first slash selects the point. The quad is fanned from its first
    // corner into 0, 1, 2 and 0, 2, 3.
    auto v = Laden(Datei("quad.obj", punkte + "f 1/1/1 2/2/2 3/3/3 4/4/4\n"),
                   [](TVorlageOptionen& o) { o.InNullpunkt = false; });
    ASSERT_EQ(v->Dreiecke.size(), 2u);
    EXPECT_EQ(v->Dreiecke[0], (std::array<qint32, 3>{0, 1, 2}));
    EXPECT_EQ(v->Dreiecke[1], (std::array<qint32, 3>{0, 2, 3}));
    EXPECT_EQ(v->DreieckeDatei, 2);
    // Negative indices count back from the last point read: -3, -2, -1 of five points are 2, 3, 4
    // counted from 0.
    auto rueck = Laden(Datei("rueck.obj", punkte + "f -3 -2 -1\n"));
    ASSERT_EQ(rueck->Dreiecke.size(), 1u);
    EXPECT_EQ(rueck->Dreiecke[0], (std::array<qint32, 3>{2, 3, 4}));
    // Index 0 doesn't exist in OBJ, 9 lies behind the last point and -6 one before the first. The
    // message repeats the index as written in the file.
    struct {
        const char* flaeche;
        const char* meldung;
    } faelle[] = {
        {"f 0 1 2\n", "Die OBJ-Datei verweist auf Punkt 0, den es nicht gibt."},
        {"f 1 2 9/1\n", "Die OBJ-Datei verweist auf Punkt 9, den es nicht gibt."},
        {"f 1 2 -6\n", "Die OBJ-Datei verweist auf Punkt -6, den es nicht gibt."},
        {"f 1 x 3\n", "Ungueltige Flaechenangabe in der OBJ-Datei: \"f 1 x 3\"."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.flaeche);
        const QString datei = Datei("fehler.obj", punkte + f.flaeche);
        EXPECT_EQ(Meldung([&] { Laden(datei); }), QString::fromUtf8(f.meldung));
    }
}

TEST_F(VorlageImport, CloseVerticesWeldAndCollapsedTrianglesDrop)
{
    // 0.2 mm apart, inside one welding cell of 0.5 mm.
    const QString datei = Datei("weld.stl", asciiSTL({{RPunkt{0, 0, 0}, RPunkt{1.0001, 0, 0}, RPunkt{0, 1, 0}},
                                                      {RPunkt{1.0003, 0, 0}, RPunkt{1, 1, 0}, RPunkt{0, 1, 0}},
                                                      {RPunkt{0, 0, 0}, RPunkt{0.0001, 0, 0}, RPunkt{3, 3, 0}}}));
    auto v = Laden(datei);
    // Nine corners shrink to five points. The third triangle loses its area because two of its
    // corners share a cell, yet its corner 3, 3, 0 remains as a point.
    EXPECT_EQ(v->Punkte.size(), 5u);
    EXPECT_EQ(v->Dreiecke.size(), 2u);
    EXPECT_EQ(v->Dreiecke[1][0], 1); // the welded corner
    EXPECT_NEAR(v->Punkte[1].X, 1.0002, 1e-9); // mean of both
    // Dropping collapsed triangles does not count as thinning.
    EXPECT_FALSE(v->Ausgeduennt);
}

TEST_F(VorlageImport, LargeScansAreThinnedToTheTriangleMaximum)
{
    // 317 x 317 squares give 200978 triangles, just above the 200000 asserted below.
    const QString datei = Datei("scan.stl", binaerSTL(raster(317, 0.1)));
    const TVorlageAnalyse a = Analyse(datei);
    ASSERT_GE(a.Dreiecksanzahl, 200000);
    TVorlageOptionen o = VorlageStandardOptionen(a);
    o.MaxDreiecke = 1000;
    auto duenn = ImportVorlage(datei, a, o);
    EXPECT_TRUE(duenn->Ausgeduennt);
    // The maximum is checked loosely: fewer than a tenth of the triangles must remain, not at most
    // 1000.
    EXPECT_LT(qint64(duenn->Dreiecke.size()), a.Dreiecksanzahl / 10);
    EXPECT_GT(duenn->Dreiecke.size(), 0u);
    // A maximum of 0 switches thinning off. The grid step of 0.1 is far wider than a welding cell,
    // so no triangle collapses and the full count returns.
    o.MaxDreiecke = 0;
    auto voll = ImportVorlage(datei, a, o);
    EXPECT_FALSE(voll->Ausgeduennt);
    EXPECT_EQ(qint64(voll->Dreiecke.size()), a.Dreiecksanzahl);
    EXPECT_EQ(voll->DreieckeDatei, a.Dreiecksanzahl);
}

TEST_F(VorlageImport, SharpAndOpenEdgesAreKept)
{
    auto cube = Laden(Datei("wuerfel.stl", asciiSTL(wuerfel(2))));
    // The 12 triangles have 18 different edges; the 6 face diagonals lie between coplanar
    // triangles and are left out.
    EXPECT_EQ(cube->Kanten.size(), 12u);
    for (const auto& k : cube->Kanten) {
        const RPunkt& a = cube->Punkte[size_t(k[0])];
        const RPunkt& b = cube->Punkte[size_t(k[1])];
        // The smaller index comes first, which gives each edge a single form.
        EXPECT_LT(k[0], k[1]);
        // An outer edge runs along one axis.
        EXPECT_EQ(int(a.X != b.X) + int(a.Y != b.Y) + int(a.Z != b.Z), 1);
    }
    // The four outer edges belong to one triangle each and stay; the diagonal between the two
    // coplanar triangles drops.
    auto platte = Laden(Datei("platte.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n"));
    EXPECT_EQ(platte->Kanten.size(), 4u);
    const auto netz = VorlageAlsNetz(*platte);
    EXPECT_EQ(netz->EckenAnzahl(), 4);
    EXPECT_EQ(netz->Kanten.size(), 4u);
}

TEST_F(VorlageImport, MoveToOriginKeepsTheOffset)
{
    const QString datei = Datei("land.obj", "v 1000 2000 30\nv 1010 2000 30\nv 1000 2010 35\nf 1 2 3\n");
    // By default the smallest coordinates move to 0 and are kept in Offset, so point plus Offset
    // gives the place in the file: 10 + 1000 = 1010.
    auto v = Laden(datei);
    EXPECT_EQ(v->Min.X, 0);
    EXPECT_EQ(v->Min.Y, 0);
    EXPECT_EQ(v->Min.Z, 0);
    EXPECT_EQ(v->Max.X, 10);
    EXPECT_EQ(v->Offset.X, 1000);
    EXPECT_EQ(v->Offset.Y, 2000);
    EXPECT_EQ(v->Offset.Z, 30);
    auto fest = Laden(datei, [](TVorlageOptionen& o) { o.InNullpunkt = false; });
    EXPECT_EQ(fest->Offset.X, 0);
    EXPECT_EQ(fest->Min.X, 1000);
}

TEST_F(VorlageImport, CancelAndBadOptionsStopTheImport)
{
    const QString datei = Datei("w.stl", binaerSTL(wuerfel(1)));
    TVorlageAnalyse a;
    std::vector<int> gemeldet;
    // A callback that returns true cancels, one that returns false lets the work go on.
    EXPECT_EQ(Meldung([&] { AnalyseVorlage(a, datei, [](int) { return true; }); }), QStringLiteral("Abgebrochen."));
    AnalyseVorlage(a, datei, [&](int p) { gemeldet.push_back(p); return false; });
    TVorlageOptionen o = VorlageStandardOptionen(a);
    // Appends to the same list as the analysis: both runs together report 0, 50, 100, with no
    // value repeated and no second start at 0.
    auto v = ImportVorlage(datei, a, o, [&](int p) { gemeldet.push_back(p); return false; });
    EXPECT_EQ(gemeldet, (std::vector<int>{0, 50, 100}));
    // The analysis is already done, so the import itself has to report 50 or more for this cancel
    // to take effect.
    EXPECT_EQ(Meldung([&] { ImportVorlage(datei, a, o, [](int p) { return p >= 50; }); }),
              QStringLiteral("Abgebrochen."));
    // NaN is a case of its own, since every ordering comparison with it is false and a plain test
    // for f <= 0 would let it through.
    for (double f : {0.0, -1.0, double(NAN)}) {
        o.Einheitfaktor = f;
        EXPECT_EQ(Meldung([&] { ImportVorlage(datei, a, o); }), QStringLiteral("Die Einheit ist ungueltig."));
    }
}

TEST_F(VorlageImport, AFileThatGrewAfterTheAnalysisIsRefused)
{
    const QString datei = Datei("wachsend.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const TVorlageAnalyse a = Analyse(datei);
    // Replaces the file under the same name. The new content is valid in itself, but has four
    // points and two triangles where the analysis found three and one.
    Datei("wachsend.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n");
    EXPECT_EQ(Meldung([&] { ImportVorlage(datei, a, VorlageStandardOptionen(a)); }),
              QStringLiteral("Die Datei wurde waehrend des Ladens veraendert."));
}

TEST_F(VorlageImport, LineReaderSplitsAtLineFeedsAndDropsCarriageReturns)
{
    TZeilenLeser leer(Datei("leer.txt", ""));
    QByteArray zeile;
    // An empty file counts as fully read before the first ReadLine.
    EXPECT_EQ(leer.Progress(), 100);
    EXPECT_FALSE(leer.ReadLine(zeile));
    TZeilenLeser leser(Datei("z.txt", "eins\r\n\nzwei\r\ndrei"));
    QList<QByteArray> zeilen;
    // The return value ends the loop, not an empty line: the blank second line is delivered as a
    // line, and so is "drei", which has no line feed after it.
    while (leser.ReadLine(zeile))
        zeilen.append(zeile);
    EXPECT_EQ(zeilen, (QList<QByteArray>{"eins", "", "zwei", "drei"}));
    EXPECT_EQ(leser.Progress(), 100);
}

} // namespace

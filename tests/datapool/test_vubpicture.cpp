// Pictures of the data pool: embedded pictures of old records, the tolerant
// file search below the picture folder, the placeholder, the export of
// pictures held in memory, the shared picture index; script units, text
// objects and the lookups of global variant lists.
#include "DatapoolTestSupport.h"

#include <QDir>
#include <QFile>

using namespace cadtest;
using namespace pooltest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {


// Picture names are resolved below the folder of the loaded pool file, so each test lays its files
// in poolFolder. Basisverzeichnis ends with a slash and contains that folder; without it no lookup
// takes place.
class Pictures : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.Basisverzeichnis = tmp.path() + QLatin1Char('/');
        poolFolder = tmp.path() + QStringLiteral("/Tegmora/Schichten/Dach");
        QDir().mkpath(poolFolder);
        Datenpool.GeladeneDatei = poolFolder + QStringLiteral("/test.pl2");
    }
    // Creates the folders in between first, as relative may contain some that do not exist yet.
    void put(const QString& relative, const QByteArray& bytes)
    {
        const QString path = poolFolder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFileBytes(path, bytes);
    }
    QString poolFolder;
};

TEST_F(Pictures, WrongSeparatorsAndCaseFindTheSpellingOnDisk)
{
    const QByteArray jpeg = EncodedImage("JPG", Qt::blue);
    put(QStringLiteral("Bilder/Dach/Ziegel.JPG"), jpeg);
    TVubPicture p;
    p.Datei = QStringLiteral("bilder/DACH/ziegel.jpg");
    // The answer has the spelling on disk, backslashes and a leading backslash. It is also written
    // back to Datei, so resolving a name changes the object.
    EXPECT_EQ(p.ResolvePictureFile(), QStringLiteral("\\Bilder\\Dach\\Ziegel.JPG"));
    EXPECT_EQ(p.Datei, QStringLiteral("\\Bilder\\Dach\\Ziegel.JPG"));
    // Daten holds the bytes of the file unchanged, next to the decoded Bild. This allows a picture
    // to be written out again without encoding it anew.
    EXPECT_EQ(p.GetPicture().Daten, jpeg);
    EXPECT_EQ(p.GetPicture().Art, TGrafikArt::Jpeg);
    EXPECT_FALSE(p.GetPicture().Bild.isNull());
    EXPECT_EQ(p.GetPictureExtension(), QStringLiteral(".JPG"));
    // Found directly the next time.
    EXPECT_EQ(p.ResolvePictureFile(), p.Datei);
}

TEST_F(Pictures, LeadingFoldersThatDoNotExistAreDropped)
{
    put(QStringLiteral("Ziegel.jpg"), EncodedImage("JPG", Qt::blue));
    TVubPicture p;
    // Neither "C_Laufwerk" nor "alt" exists below the pool folder. With both dropped, "ziegel.JPG"
    // is left, which matches "Ziegel.jpg" when case is ignored.
    p.Datei = QStringLiteral("C_Laufwerk\\alt\\ziegel.JPG");
    EXPECT_EQ(p.ResolvePictureFile(), QStringLiteral("\\Ziegel.jpg"));
}

TEST_F(Pictures, UmlautNameIsFoundInTheSecondAttempt)
{
    put(QStringLiteral("Bilder/Ziegel.jpg"), EncodedImage("JPG", Qt::green));
    TVubPicture p;
    // Without its ä the name "Zieägel" becomes "Ziegel", the file on disk.
    p.Datei = QStringLiteral("Bilder\\Zieägel.jpg");
    EXPECT_EQ(p.ResolvePictureFile(), QStringLiteral("\\Bilder\\Ziegel.jpg"));
}

TEST_F(Pictures, NamesLeavingThePictureFolderGiveThePlaceholder)
{
    // From Tegmora/Schichten/Dach the name "..\..\x.jpg" leads to exactly this file. It exists, so
    // the empty answer comes from refusing the name and not from a failed search.
    WriteFileBytes(tmp.path() + QStringLiteral("/Tegmora/x.jpg"), EncodedImage("JPG", Qt::blue));
    WriteFileBytes(tmp.path() + QStringLiteral("/x.jpg"), EncodedImage("JPG", Qt::blue));
    for (const char* name : {"..\\..\\x.jpg", "../x.jpg", "Bilder\\..\\..\\x.jpg", "C:\\x.jpg", "\\\\server\\x.jpg"}) {
        TVubPicture p;
        p.Datei = QString::fromLatin1(name);
        EXPECT_EQ(p.ResolvePictureFile(), QString()) << name;
        const TVubGrafik& g = p.GetPicture();
        EXPECT_TRUE(g.Platzhalter) << name;
    }
}

TEST_F(Pictures, LinksOutOfThePictureFolderGiveThePlaceholder)
{
    const QString aussen = tmp.path() + QStringLiteral("/aussen");
    ASSERT_TRUE(QDir().mkpath(aussen));
    WriteFileBytes(aussen + QStringLiteral("/geheim.jpg"), EncodedImage("JPG", Qt::blue));
    put(QStringLiteral("Bilder/Ziegel.jpg"), EncodedImage("JPG", Qt::green));
    // Two links lead out of the picture folder, one to a file and one to a folder; the third stays
    // inside. The target decides, not the link itself: "Innen.jpg" is accepted and the other two
    // are not.
    ASSERT_TRUE(QFile::link(aussen + QStringLiteral("/geheim.jpg"), poolFolder + QStringLiteral("/Bilder/Link.jpg")));
    ASSERT_TRUE(QFile::link(aussen, poolFolder + QStringLiteral("/Bilder/Ordner")));
    ASSERT_TRUE(QFile::link(poolFolder + QStringLiteral("/Bilder/Ziegel.jpg"), poolFolder + QStringLiteral("/Innen.jpg")));
    const struct {
        const char* datei;
        bool found;
    } cases[] = {
        {"Bilder\\Link.jpg", false}, {"bilder\\link.JPG", false}, {"Bilder\\Ordner\\geheim.jpg", false},
        {"alt\\Ordner\\geheim.jpg", false}, {"Innen.jpg", true},
    };
    for (const auto& c : cases) {
        TVubPicture p;
        p.Datei = QString::fromLatin1(c.datei);
        // The extension is asked first, on a fresh object, so it cannot lean on a result of
        // ResolvePictureFile. All three calls have to agree on whether the picture may be used.
        EXPECT_EQ(p.GetPictureExtension().isEmpty(), !c.found) << c.datei;
        EXPECT_EQ(p.ResolvePictureFile().isEmpty(), !c.found) << c.datei;
        EXPECT_EQ(p.GetPicture().Platzhalter, !c.found) << c.datei;
    }
}

TEST_F(Pictures, NoLookupWithoutABaseFolder)
{
    // The file is where the name says, so the empty result is due to the cleared base folder
    // alone.
    put(QStringLiteral("Ziegel.jpg"), EncodedImage("JPG", Qt::blue));
    Datenpool.Basisverzeichnis.clear();
    TVubPicture p;
    p.Datei = QStringLiteral("Ziegel.jpg");
    EXPECT_EQ(p.ResolvePictureFile(), QString());
    EXPECT_TRUE(p.GetPicture().Platzhalter);
}

TEST_F(Pictures, MissingFileGivesTheRedOnWhitePlaceholder)
{
    TVubPicture p;
    p.Datei = QStringLiteral("fehlt.jpg");
    const TVubGrafik& g = p.GetPicture();
    ASSERT_TRUE(g.Platzhalter);
    ASSERT_FALSE(g.Bild.isNull());
    EXPECT_EQ(g.Bild.height() % 2, 0);
    EXPECT_GT(g.Bild.width(), g.Bild.height());
    // Looks for one clearly red pixel and stops at the first. The limits leave room for smoothed
    // edges of the drawing, whose colours lie between red and white.
    bool red = false;
    for (int y = 0; y < g.Bild.height() && !red; ++y)
        for (int x = 0; x < g.Bild.width() && !red; ++x) {
            const QColor c = g.Bild.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red);
    EXPECT_EQ(g.Bild.pixelColor(g.Bild.width() - 1, g.Bild.height() - 1), QColor(Qt::white));
    // Kept until the object goes.
    EXPECT_EQ(&p.GetPicture(), &g);
}

TEST_F(Pictures, InMemoryPicturesExportWhileAPoolFileIsWritten)
{
    const QByteArray jpeg = EncodedImage("JPG", Qt::red);
    // Each call gives a new picture that has its bytes in memory and no file name, the state in
    // which saving may have to export.
    auto inMemory = [&] {
        auto p = std::make_unique<TVubPicture>();
        p->Grafik = GrafikFromBytes(jpeg, QStringLiteral(".jpg"));
        return p;
    };
    // Not while no pool file is written.
    auto ohne = inMemory();
    Saved(*ohne);
    EXPECT_TRUE(ohne->Datei.isEmpty());
    EXPECT_FALSE(QDir(poolFolder + QStringLiteral("/Grafik")).exists());

    // A set export folder is the sign that a pool file is being written. Saving a picture then has
    // a side effect: it writes the image and sets Datei.
    Datenpool.BildExportOrdner = poolFolder;
    auto first = inMemory();
    const QByteArray bytes = Saved(*first);
    // The name is set before the record is written, as the bytes read back below already contain
    // it.
    EXPECT_EQ(first->Datei, QStringLiteral("Grafik\\Bild1.jpg"));
    EXPECT_EQ(ReadFileBytes(poolFolder + QStringLiteral("/Grafik/Bild1.jpg")), jpeg);
    auto second = inMemory();
    Saved(*second);
    // The second picture has the same bytes but gets its own number; the first file is not
    // overwritten or shared.
    EXPECT_EQ(second->Datei, QStringLiteral("Grafik\\Bild2.jpg"));

    // The record names the file; it loads from there.
    TVubPicture again;
    EXPECT_EQ(LoadFrom(again, bytes), bytes.size());
    EXPECT_EQ(again.Datei, QStringLiteral("Grafik\\Bild1.jpg"));
    // Loading the record does not open the image file. That happens with the first GetPicture.
    EXPECT_FALSE(again.Grafik);
    EXPECT_EQ(again.GetPicture().Daten, jpeg);

    // A placeholder is never exported.
    TVubPicture missing;
    (void)missing.GetPicture();
    Saved(missing);
    EXPECT_TRUE(missing.Datei.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(poolFolder + QStringLiteral("/Grafik/Bild3.bmp")));
}

TEST_F(Pictures, OldRecordsCarryTheirImageInside)
{
    const QByteArray jpeg = EncodedImage("JPG", Qt::red);
    const QByteArray bmp = EncodedImage("BMP", Qt::green);
    const QByteArray ico = EncodedImage("ICO", Qt::blue, 16);
    const TGUID guid(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
    // Kind 4 is a JPEG with its length in front; 1 and 2 are a bitmap and an icon without a
    // length, so the loader must find their end from the image's own header. Kind 3 gives a
    // graphic without data, and 0 and 9 give none.
    const struct {
        quint8 version;
        qint32 kind;
        QByteArray data;
        bool graphic;
        TGrafikArt art;
    } faelle[] = {
        {0, 4, Int32(qint32(jpeg.size())) + jpeg, true, TGrafikArt::Jpeg},
        {1, 1, bmp, true, TGrafikArt::Bitmap},
        {1, 2, ico, true, TGrafikArt::Icon},
        {1, 3, {}, true, TGrafikArt::Bitmap},
        {1, 0, {}, false, TGrafikArt::Bitmap},
        {0, 9, {}, false, TGrafikArt::Bitmap},
    };
    for (const auto& f : faelle) {
        Bytes b;
        b.classNum(TVubPicture::StaticClass).base({0, 2, f.version}).str(QStringLiteral("Alt")).i32(f.kind).raw(f.data);
        // The GUID came with version 1. A version 0 record ends after the image, and reading a
        // GUID there would eat into the next object.
        if (f.version >= 1)
            b.guid(guid);
        // A second object directly behind the picture shows that exactly the right number of bytes
        // was read. One byte too many or too few would spoil its class or its GUID.
        TVubGUID next;
        auto objects = ReadAll(Bytes(b).raw(Stored(next)));
        ASSERT_EQ(objects.size(), 2u) << f.kind;
        auto* p = dynamic_cast<TVubPicture*>(objects[0].get());
        ASSERT_TRUE(p) << f.kind;
        auto* g = dynamic_cast<TVubGUID*>(objects[1].get());
        ASSERT_TRUE(g) << f.kind;
        EXPECT_EQ(g->GUID, next.GUID);
        EXPECT_EQ(p->Grafik != nullptr, f.graphic) << f.kind;
        // Kind 3 has a graphic but no image, so there is nothing to compare.
        if (p->Grafik && f.kind != 3) {
            EXPECT_EQ(p->Grafik->Art, f.art);
            EXPECT_FALSE(p->Grafik->Bild.isNull()) << f.kind;
        }
        EXPECT_EQ(p->GUID == guid, f.version >= 1);
    }
}

TEST_F(Pictures, MalformedEmbeddedImagesAreReadErrors)
{
    const QByteArray bmp = EncodedImage("BMP", Qt::green);
    QByteArray longBmp = bmp;
    // Bytes 2 to 5 of a BMP hold the file size, low byte first. With the lower two at 0xFF the
    // header promises more bytes than the stream holds.
    longBmp[2] = char(0xFF);
    longBmp[3] = char(0xFF);
    QByteArray badIcon = EncodedImage("ICO", Qt::blue, 16);
    // An icon file starts with a 6-byte header and 16-byte entries whose last four bytes are the
    // image offset. Setting the highest of them to 0x7F gives an offset of at least 2,130,706,432.
    badIcon[6 + 15] = char(0x7F); // image offset far beyond the stream
    // The other cases are a wrong signature, a signature with nothing behind it, a negative JPEG
    // length, and a length of 1000 with no data.
    for (const auto& [kind, data] : std::vector<std::pair<qint32, QByteArray>>{
             {1, longBmp}, {1, QByteArray("XM") + bmp.mid(2)}, {1, QByteArray("BM")}, {2, badIcon}, {4, Int32(-1)},
             {4, Int32(1000)}}) {
        const QByteArray bytes = Bytes().base({0, 2, 1}).str(QStringLiteral("Alt")).i32(kind).raw(data);
        TVubPicture p;
        EXPECT_THROW(LoadFrom(p, bytes), EReadError) << kind;
    }
}

TEST_F(Pictures, RegisterKeepsOnePictureForEqualBytes)
{
    const QByteArray jpeg = EncodedImage("JPG", Qt::red);
    Datenpool.Bilddefinitionen = std::make_unique<TVubBase>();
    auto* known = new TVubPicture;
    known->Grafik = GrafikFromBytes(jpeg, QStringLiteral(".jpg"));
    // The known picture lies inside a group and was not put into the index by hand, so registering
    // has to look through nested definitions too.
    auto* group = new TVubGroup;
    group->Add(known);
    Datenpool.Bilddefinitionen->Add(group);

    TVubPicture* neu = new TVubPicture;
    neu->Grafik = GrafikFromBytes(jpeg, QStringLiteral(".jpg"));
    // The pointer is passed by reference and redirected to the known picture when the bytes are
    // equal. Callers must go on with the pointer as it is after the call.
    RegisterPicture(neu);
    EXPECT_EQ(neu, known);
    EXPECT_EQ(Datenpool.Bildindex, QList<TVubPicture*>{known});

    TVubPicture* other = new TVubPicture;
    other->Grafik = GrafikFromBytes(EncodedImage("JPG", Qt::blue), QStringLiteral(".jpg"));
    TVubPicture* const before = other;
    RegisterPicture(other);
    EXPECT_EQ(other, before);
    EXPECT_EQ(Datenpool.Bildindex.size(), 2);
    EXPECT_EQ(FindPictureByGUID(other->GUID), other);
    RebuildPictureIndex();
    // Rebuilding from the definitions gives the same order as registering did. Records that name a
    // picture by its index depend on that order.
    EXPECT_EQ(Datenpool.Bildindex, (QList<TVubPicture*>{known, other}));
}

TEST_F(Pictures, OldVariantsBringTheirPictureToTheIndex)
{
    const QByteArray jpeg = EncodedImage("JPG", Qt::red);
    Bytes b;
    b.base({0, 2, 0}).str(QStringLiteral("Rot")).byte(1);
    // The number is the position where the image ends, counted from the start of the record: the
    // bytes so far, plus 4 for the number itself, plus the image. With 20 bytes before it and an
    // image of 600, it would be 624.
    b.i32(qint32(b.data().size() + 4 + jpeg.size())).raw(jpeg).str(QStringLiteral("01"));
    TVubVariant rot;
    EXPECT_EQ(LoadFrom(rot, b), b.data().size());
    TVubPicture* picture = rot.GetPicture();
    ASSERT_TRUE(picture);
    // The old record has no name for the picture, so it takes the variant's name.
    EXPECT_EQ(picture->Name, QStringLiteral("Rot"));
    EXPECT_EQ(picture->GetPicture().Daten, jpeg);
    EXPECT_EQ(Datenpool.Bildindex, QList<TVubPicture*>{picture});

    // The same picture again is shared; versions 1 and 2 name it by index.
    TVubVariant auchRot;
    LoadFrom(auchRot, b);
    EXPECT_EQ(auchRot.GetPicture(), picture);
    // The index holds one picture, so 0 finds it, while 1 lies past the end and -1 stands before
    // the start. Both give no picture and no error.
    for (qint32 index : {0, 1, -1}) {
        TVubVariant indexed;
        LoadFrom(indexed, Bytes().base({0, 2, 1}).str(QStringLiteral("Grün")).i32(index).str(QStringLiteral("02")));
        EXPECT_EQ(indexed.GetPicture(), index == 0 ? picture : nullptr) << index;
    }
}

TEST_F(Pictures, DefaultsCloneAndFileSetter)
{
    TVubPicture p;
    EXPECT_EQ(p.Name, QStringLiteral("Bild"));
    EXPECT_FALSE(IsNullGUID(p.GUID));
    // Cleared first so that the mark checked below can only come from SetDatei.
    p.SetModified(false);
    // A full path below the pool folder is shortened to the form that ResolvePictureFile also
    // returns, with a leading backslash.
    p.SetDatei(poolFolder + QStringLiteral("/Bilder/Rot.jpg"));
    EXPECT_EQ(p.Datei, QStringLiteral("\\Bilder\\Rot.jpg"));
    EXPECT_EQ(p.Name, QStringLiteral("Rot.jpg"));
    EXPECT_TRUE(p.IsModified());
    p.SetDatei(QStringLiteral("anders.jpg"));
    EXPECT_EQ(p.Name, QStringLiteral("Rot.jpg")) << "only the default name follows the file";

    std::unique_ptr<TVubPicture> copy(static_cast<TVubPicture*>(p.Clone()));
    // A clone is a picture of its own and gets a new GUID, whereas saving and loading keeps the
    // GUID. Cloning does not load the file either.
    EXPECT_NE(copy->GUID, p.GUID);
    EXPECT_EQ(copy->Name, p.Name);
    EXPECT_EQ(copy->Datei, p.Datei);
    EXPECT_FALSE(copy->Grafik);

    TVubPicture again;
    LoadFrom(again, Saved(p));
    EXPECT_EQ(again.GUID, p.GUID);
    EXPECT_EQ(again.Datei, p.Datei);
}

// --- script units, text objects, lookups -------------------------------------------

TEST_F(Pictures, ScriptUnitsAndTextObjects)
{
    TVubTextObjekt t;
    t.SetName(QStringLiteral("Kopf"));
    t.SetText(QStringLiteral("Zeile\r\nZweite"));
    const QByteArray bytes = Saved(t);
    // The name is a plain text and the body goes through the packed form, line break included.
    EXPECT_EQ(bytes, Bytes().base({0, 2}, t.Flags).str(QStringLiteral("Kopf")).packed(QStringLiteral("Zeile\r\nZweite")).data());
    TVubTextObjekt again;
    EXPECT_EQ(LoadFrom(again, bytes), bytes.size());
    EXPECT_EQ(again.Text, t.Text);
    EXPECT_FALSE(again.IsModified());
    // Setting the name it already has is no change, so the loaded object stays unmarked.
    again.SetName(QStringLiteral("Kopf"));
    EXPECT_FALSE(again.IsModified());
    std::unique_ptr<TVubBase> copy(t.Clone());
    auto* unit = dynamic_cast<TVubTextObjekt*>(copy.get());
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Name, QStringLiteral("Kopf"));
    EXPECT_EQ(unit->Text, t.Text);
}

TEST_F(Pictures, GlobalVariantListLookups)
{
    // The fixture has no global lists at this point, and the lookups throw for that. A list that
    // merely is not found gives nullptr instead, so callers have two outcomes to handle.
    try {
        GetVariantlistByName(QStringLiteral("Farbe"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("GetVariantlistByName can't get Variantlist cause gvl is NIL"));
    }
    try {
        GetVariantlistById(TGUID());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("GetVariantlistById can't get Variantlist cause gvl is NIL"));
    }
    Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
    TVubVariantList* farbe = MakeList(QStringLiteral("Farbe"), {"Rot", "Grün"});
    Datenpool.GlobaleVariantenlisten->Add(farbe);
    EXPECT_EQ(GetVariantlistByName(QStringLiteral("fARBE")), farbe);
    EXPECT_EQ(GetVariantlistByName(QStringLiteral("Form")), nullptr);
    EXPECT_EQ(GetVariantlistById(farbe->GUID), farbe);
    // Case is ignored for umlauts too: "GRÜN" finds "Grün".
    EXPECT_EQ(FindVariantByName(farbe, QStringLiteral("GRÜN")), VariantOf(farbe, 1));
    EXPECT_EQ(FindVariantByName(farbe, QStringLiteral("Blau")), nullptr);
}

} // namespace

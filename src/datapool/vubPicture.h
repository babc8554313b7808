#pragma once
// Pictures of the data pool (`TVubPicture`), shared by GUID through the
// pool's picture definitions and stored as a file reference below the
// picture folder; script units and text objects (`TVubScriptUnit`,
// `TVubTextObjekt`); the lookups of the pool's global variant lists.

#include "datapool/vubBase.h"

#include <QByteArray>
#include <QImage>
#include <memory>

class TVubVariant;
class TVubVariantList;

// The graphic classes an old record or a file brings.
enum class TGrafikArt { Bitmap, Icon, Jpeg };

// A loaded picture: the decoded image and the bytes it was read from (what
// an export writes and what equal pictures are compared by).
struct TVubGrafik {
    TGrafikArt Art = TGrafikArt::Bitmap;
    QByteArray Daten;
    QImage Bild;
    // The "file not found" picture; never exported.
    bool Platzhalter = false;

    bool IsEmpty() const { return Daten.isEmpty() && Bild.isNull(); }
    // ".jpg", ".bmp" or ".ico"; empty for an empty graphic.
    QString Extension() const;
};

// An embedded picture of an old record: an int32 kind, then by kind
// 1 a bitmap file, 2 an icon file (each as long as its own header says),
// 3 nothing, 4 an int32 length and that many JPEG bytes. Kinds 1, 2 and 4
// give a graphic, kind 3 an empty one, any other none. Malformed headers or
// lengths beyond the stream raise EReadError.
std::unique_ptr<TVubGrafik> ReadLegacyGrafik(TQivWriteReader& reader);
// A graphic from file bytes; the kind from the extension, else the content.
std::unique_ptr<TVubGrafik> GrafikFromBytes(const QByteArray& bytes, const QString& extension);

class TVubPicture : public TVubBase {
    QIV_CLASS(TVubPicture, TVubBase)
public:
    static constexpr quint8 ClassVersion = 2;

    TVubPicture();

    QString Name;
    std::unique_ptr<TVubGrafik> Grafik;
    TGUID GUID;
    // Relative to the picture folder; empty for a picture held in memory.
    QString Datei;

    void Load(TQivWriteReader& reader) override;
    // A picture held in memory is exported first while a pool file is written.
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetDatei(const QString& file);
    // Loaded on first use; the "file not found" placeholder when the file is
    // missing; never empty.
    const TVubGrafik& GetPicture();
    // The name to load, relative to the picture folder, found tolerantly;
    // empty when not found. May correct Datei to the spelling on disk.
    QString ResolvePictureFile();
    QString GetPictureExtension() const;

private:
    void setDefaults();
    void exportGrafik();
};

class TVubScriptUnit : public TVubBase {
    QIV_CLASS(TVubScriptUnit, TVubBase)
public:
    QString Name;
    QString Text;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;
    virtual void SetName(const QString& text);
    virtual void SetText(const QString& text);
};

class TVubTextObjekt : public TVubScriptUnit {
    QIV_CLASS(TVubTextObjekt, TVubScriptUnit)
};

// --- paths -----------------------------------------------------------------------

// The picture folder: the base folder with the layer folder, '/'-separated,
// without a trailing separator.
QString PictureFolderBase();
// The folder of the loaded pool file, without a trailing separator.
QString PoolFileFolder();
// Path below folder whose components match without regard to case; the
// result keeps the spelling on disk. Empty when nothing matches or the path
// would leave folder.
QString SearchFile(const QString& folder, const QString& path);
// Stored names are outside input: a drive, a network path or ".." is refused.
bool IsSafeStoredPath(const QString& path);
// folder + "/" + the stored name with its separators normalised.
QString JoinStoredPath(const QString& folder, const QString& stored);
// The real path of the file at path, links followed, when it lies below
// folder (itself taken with its links followed); empty otherwise.
QString RealFileBelow(const QString& path, const QString& folder);

// --- pool routines ---------------------------------------------------------------

// The pool's picture index built again from its picture definitions, depth first.
void RebuildPictureIndex();
// A picture brought by an old record: when the index holds one with the same
// bytes, picture is freed and refers to that one; otherwise it joins the
// index and the picture definitions (which then own it).
void RegisterPicture(TVubPicture*& picture);
TVubPicture* FindPictureByGUID(const TGUID& guid);

// Among the pool's own global variant lists; raise when no pool is loaded.
TVubVariantList* GetVariantlistByName(const QString& name);
TVubVariantList* GetVariantlistById(const TGUID& guid);
// The first variant of the list whose name matches without regard to case.
TVubVariant* FindVariantByName(const TVubBase* list, const QString& name);

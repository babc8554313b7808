#pragma once
// The text resources of a pool: the language list that translates the names
// of Leistungen, variant lists and variants, the separator texts, and the
// long-text list of maker article numbers.

#include "datapool/vubGUID.h"

#include <memory>

// One line of a language file.
class TVubLangItem : public TVubBase {
    QIV_CLASS(TVubLangItem, TVubBase)
public:
    TVubLangItem();
    // "GUID;Objektart;Eigenschaft;Originaltext;Uebersetzung"; the last field
    // takes the rest of the line, missing fields are empty. Unmodified.
    explicit TVubLangItem(const QString& line);

    std::unique_ptr<TVubGUID> GUID;
    QString Objektart;
    QString Eigenschaft;
    QString Originaltext;
    QString Uebersetzung;

    // 1 GUID text, 2 to 5 the fields in order.
    QString GetText(int index) const override;
};

// The translations of one language, sorted by GUID and property.
class TVubLanguageList : public TVubBase {
    QIV_CLASS(TVubLanguageList, TVubBase)
public:
    TVubLanguageList() = default;
    // Raises "File does not exist <name>" when the file is missing.
    explicit TVubLanguageList(const QString& fileName);

    QString Name;

    TVubLangItem* Find(const TGUID& guid, const QString& eigenschaft) const;
    // Keeps the first item of a key; false when the key was present.
    bool AddItem(TVubLangItem* item);
};

// Translates the names in the tree of object, children first; every object
// of the tree ends unmodified.
void ApplyLanguage(TVubBase* object, const TVubLanguageList& list);

class TVubTrenntext : public TVubBase {
    QIV_CLASS(TVubTrenntext, TVubBase)
public:
    QString Text;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    void SetPropertyValue(int index, const QString& value) override;
    [[nodiscard]] TVubBase* Clone() const override;
    void SetText(const QString& text);
};

class TVubTrenntextList : public TVubBase {
    QIV_CLASS(TVubTrenntextList, TVubBase)
};

class TOrviaLangtext : public TQivPersistent {
    QIV_CLASS(TOrviaLangtext, TQivPersistent)
public:
    QString Key;
    QString Text;
};

// Long texts by key, sorted by key.
class TOrviaLangtextListe : public TQivPersistent {
    QIV_CLASS(TOrviaLangtextListe, TQivPersistent)
public:
    // None when the file does not exist.
    static std::unique_ptr<TOrviaLangtextListe> Create(const QString& fileName);
    TOrviaLangtext* Find(const QString& key) const;
};

// The lines of a text file of the pool: UTF-8 when valid, else Windows-1252;
// line ends are CR LF, LF or CR.
QStringList ReadPoolTextLines(const QByteArray& bytes);

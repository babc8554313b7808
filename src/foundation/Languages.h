#pragma once
// The language tables: every user-interface text is written in German and
// looked up here, by itself or by a text key, in the current language. A
// language is one ".lng" object stream in the folder "lang" beside the
// program, a table of (key, translation) entries sorted by key. "Default"
// needs no file: a text without an entry shows as written.
//
// In the automatic mode (command-line switch or environment variable
// "--auto_translate") every text looked up and missing is added, so a
// translator builds a complete table by using the program.

#include "foundation/qivStreams.h"

#include <QString>
#include <QStringList>

class TLangBase : public TQivPersistent {
    QIV_CLASS(TLangBase, TQivPersistent)
public:
    // Bit 0: modified; the other bits are kept as read.
    quint16 Flags = 0;

    virtual void Clear();
    // Sets or clears the modified bit here and on every child.
    virtual void SetModified(bool flag);
    // Bit 0 set here or on any descendant.
    bool IsModified() const;
    // true: this object only; false: this object and all descendants.
    void MarkModified(bool flag);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

class TLangItem : public TLangBase {
    QIV_CLASS(TLangItem, TLangBase)
public:
    QString Key;  // the German text or a text key
    QString Text; // its translation

    void Clear() override;
    // Mark the item modified when the value changes.
    void SetKey(const QString& key);
    void SetText(const QString& text);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// The order of the table: case-insensitive, independent of the locale.
int CompareLangKeys(const QString& a, const QString& b);

class TLangFile : public TLangBase {
    QIV_CLASS(TLangFile, TLangBase)
public:
    QString Name = QStringLiteral("Default"); // also the file name
    QString Info;                             // kept and stored, not used
    quint8 Option = 1;                        // kept and stored, not used

    // Sets the three fields; the items stay.
    void Clear() override;
    void SetName(const QString& name);

    // The item, or none; index is the match or where the key would go.
    TLangItem* FindItem(const QString& key, int& index) const;
    TLangItem* FindItem(const QString& key) const;
    TLangItem* GetItem(int index) const;
    TLangItem* FindOrAddItem(const QString& key);

    QString Translate(const QString& text);
    QString TranslateDefault(const QString& key, const QString& def);
    void SetTranslation(const QString& key, const QString& text);

    // After reading, entries that are not items are dropped and the items
    // sorted: the search must not depend on the order another program wrote.
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// Letters, digits, '_' and '-' only: the name becomes a file name.
bool IsValidLanguageName(const QString& name);
// The folder "lang" beside the program, ending with '/'.
QString LanguageFolder();
// LanguageFolder() + name + ".lng"; empty for an invalid name.
QString LanguageFilePath(const QString& name);

// The translation of a user-interface text in the current language.
QString Translate(const QString& text);
// The translation stored under a text key, or the default text.
QString TranslateDefault(const QString& key, const QString& def);
// The translation of a format text for `Format`; the original when the
// translation takes other placeholders, so a translation never breaks Format.
QString TranslateFormat(const QString& format);
void SetTranslation(const QString& key, const QString& text);
// Switches the current language; with saveCurrent a modified current one is
// written first (EFCreateError when that fails; nothing is switched then).
// A missing or unreadable file gives an empty table of that name; an
// invalid name gives "Default".
void LoadLanguage(const QString& name, bool saveCurrent);
// Writes the current language when it is modified; EFCreateError on failure.
void SaveLanguage();
// The current language, none before the first use.
TLangFile* CurrentLanguage();

// Cached for the run once asked.
bool IsAutoTranslate();
// Whether these program arguments (the first is the program) or the
// environment ask for the automatic mode.
bool AutoTranslateRequested(const QStringList& arguments);
// Forgets the cached answer (tests).
void ResetAutoTranslate();

void LanguagesUnitStart();
void LanguagesUnitStop();

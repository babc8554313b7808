#pragma once
// The program's ini files ("user.ini", "start.ini", "recent.ini", the
// remembered dialog defaults): sections of "key=value" lines. The file is
// kept as its lines of bytes, so comments, blank lines, line ends, order and
// the bytes of every line that was not changed are written back unchanged.
// Section and key names match without regard to case; blanks around the
// key and the value are not part of them.
//
// Changes are written by `UpdateFile` (and by the destructor when something
// is left), through a temporary file renamed over the old one.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TIniFile {
public:
    // Reads the file when it exists; a missing file reads as empty.
    explicit TIniFile(const QString& fileName);
    virtual ~TIniFile(); // writes what is left; a failure is logged
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Line breaks in the value are written as blanks: a raw one would start
    // a new line and could forge keys or sections.
    void WriteString(const QString& section, const QString& key, const QString& value);
    int ReadInteger(const QString& section, const QString& key, int def) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    // "0" and "false" read as false, any other text as true; written as 0/1.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    // Written with the program's decimal separator; read with ',' or '.'.
    double ReadFloat(const QString& section, const QString& key, double def) const;
    void WriteFloat(const QString& section, const QString& key, double value);

    QStringList ReadSections() const;
    // The keys of the section, in file order.
    QStringList ReadSection(const QString& section) const;
    // The "key=value" lines of the section, in file order.
    QStringList ReadSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    bool Modified() const { return m_modified; }
    // Raises EFCreateError when the file cannot be written.
    void UpdateFile();

protected:
    // How value bytes become text and back. Reading takes UTF-8 and falls
    // back to Windows-1252; the base writes UTF-8.
    virtual QString DecodeText(const QByteArray& bytes) const;
    virtual QByteArray EncodeText(const QString& text) const;
    // Called before the lines are written; subclasses may re-encode them.
    virtual void BeforeWrite() {}
    // `UpdateFile` for destructors: a failure is logged, never raised.
    // A subclass that overrides `BeforeWrite` calls it in its own destructor.
    void UpdateFileQuietly() noexcept;
    bool HasUtf8Bom() const { return !m_bom.isEmpty(); }

    struct Line {
        QByteArray text; // without the line end
        QByteArray eol;  // "\r\n", "\n", "\r" or empty for the last line
    };
    std::vector<Line>& Lines() { return m_lines; }
    // The pieces of a line that are read apart: "[", the name and the rest of
    // a section line; the key, "=" and the value of an entry; else the line.
    static QList<QByteArray> LineFields(const QByteArray& text);
    const std::vector<Line>& Lines() const { return m_lines; }

private:
    struct Range {
        int header = -1; // index of the "[section]" line, -1 when missing
        int end = 0;     // one past the section's last line
    };
    Range findSection(const QString& section) const;
    int findKey(const Range& r, const QString& key) const;
    void forEachEntry(const QString& section,
                      const std::function<void(const QByteArray& key, const QByteArray& value)>& f) const;
    std::optional<QByteArray> readRaw(const QString& section, const QString& key) const;
    void writeRaw(const QString& section, const QString& key, const QByteArray& value);
    void load();

    QString m_fileName;
    QByteArray m_bom;
    QByteArray m_newline = QByteArrayLiteral("\r\n");
    std::vector<Line> m_lines;
    bool m_modified = false;
};

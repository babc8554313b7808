#pragma once
// The hint-message store: per hint text, whether its explanatory dialog is
// still to be shown. One object stream in the per-user data folder, read at
// the unit's start and written at its end. The dialog itself is in
// foundation/ui/HintDlgs.h.

#include "foundation/qivStreams.h"

// One remembered hint; its identity is the CRC of its text.
class THintMessage : public TQivPersistent {
    QIV_CLASS(THintMessage, TQivPersistent)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    void SetText(const QString& text);
    // "Invalid compressed Data" for a hint stored compressed.
    QString GetText() const;

    qint32 TextLength = 0;      // bytes of the text (UTF-8)
    quint32 TextCRC = 0;
    qint32 Reserved = 0;
    QString Text;
    bool Compressed = false;
    bool Anzeigen = true;       // still shown
};

// All remembered hints (owned children) and the two switches of the help
// menu; at most one of them is on.
class THintMessageList : public TQivPersistent {
    QIV_CLASS(THintMessageList, TQivPersistent)
public:
    void Load(TQivWriteReader& reader) override;
    // Entries left empty by a damaged file are dropped first: the writer
    // refuses them, and one of them must not lose every other hint.
    void Save(TQivWriteReader& writer) override;

    THintMessage* Hint(int index) const { return static_cast<THintMessage*>(Items(index)); }

    bool ImmerAnzeigen = false; // show every hint, also those switched off
    bool KeineAnzeigen = false; // show none
    // The help menu's commands: toggle one switch, clearing the other when set.
    void ToggleImmerAnzeigen();
    void ToggleKeineAnzeigen();
};

// The CRC of a hint text: the register over its UTF-8 bytes.
quint32 HintTextCRC(const QString& text);

// The store of the run; none outside the unit's start and end.
extern THintMessageList* HintMessages;

// The remembered hint of a text, created and appended when new.
THintMessage* FindOrAddHintMessage(const QString& text);

// "<data folder>/Hubrin.hnt"; tests point it elsewhere (empty: default).
QString HintFilePath();
void SetHintFilePath(const QString& path);

// Writes the store now; false when it could not be written.
bool SaveHintMessages();

void HintDlgsInitialization();
void HintDlgsFinalization();

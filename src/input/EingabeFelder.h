#pragma once
// The texts of the input-page fields, by field name: the only way the
// calculators and checks reach a field. The main window answers it from its
// widgets; tests use the in-memory store, filled from the page table.

#include <QHash>
#include <QString>
#include <QStringList>

class TEingabeFelder {
public:
    virtual ~TEingabeFelder() = default;
    virtual QString Text(const QString& feld) const = 0;
    virtual void SetText(const QString& feld, const QString& text) = 0;
    // A check box's state; false for every other field.
    virtual bool Checked(const QString& feld) const = 0;
    virtual void SetChecked(const QString& feld, bool value) = 0;
    virtual bool Enabled(const QString& feld) const = 0;
    virtual void SetEnabled(const QString& feld, bool enabled) = 0;
    // Gives the field the focus (the rejected field of a check).
    virtual void Fokus(const QString& feld) = 0;
    // A field's background, a Windows colour 0x00BBGGRR; KeineFarbe: the
    // normal one. Stores without colours ignore it.
    static constexpr qint64 KeineFarbe = -1;
    virtual void SetFarbe(const QString&, qint64) {}
    // The picture of a button: BildOk, BildNichtOk or BildKeines.
    enum TBild { BildKeines, BildOk, BildNichtOk };
    virtual void SetBild(const QString&, TBild) {}
};

class TSpeicherFelder : public TEingabeFelder {
public:
    // Every field of the page table with its start text.
    TSpeicherFelder();
    QString Text(const QString& feld) const override { return m_text.value(feld); }
    void SetText(const QString& feld, const QString& text) override { m_text.insert(feld, text); }
    bool Checked(const QString& feld) const override { return m_checked.value(feld, false); }
    void SetChecked(const QString& feld, bool value) override { m_checked.insert(feld, value); }
    bool Enabled(const QString& feld) const override { return !m_disabled.contains(feld); }
    void SetEnabled(const QString& feld, bool enabled) override;
    void Fokus(const QString& feld) override { Fokussiert.append(feld); }
    void SetFarbe(const QString& feld, qint64 farbe) override { Farben.insert(feld, farbe); }
    void SetBild(const QString& knopf, TBild bild) override { Bilder.insert(knopf, bild); }

    // Every field given the focus, in order.
    QStringList Fokussiert;
    // The last colour and picture set, by field.
    QHash<QString, qint64> Farben;
    QHash<QString, TBild> Bilder;

private:
    QHash<QString, QString> m_text;
    QHash<QString, bool> m_checked;
    QStringList m_disabled;
};

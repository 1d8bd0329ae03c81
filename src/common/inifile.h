// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// An INI text file held in memory. Section and key names match without regard to
// case; values are kept verbatim (no quoting, no comment stripping), only the blanks
// around them are dropped. A read of a missing key, or of a value that is not of the
// asked type, returns the caller's default. Writes change the memory copy; UpdateFile()
// (or the destructor) replaces the file at once, so that a reader or a crash never
// meets a half-written file. A missing, unreadable or oversized file reads as empty; a
// file that exists but could not be read is never written over.
//
// A file is read as UTF-8 when it is valid UTF-8, otherwise as cp1251 (the Windows
// Cyrillic code page in which existing installations wrote their files), and it is
// written back in the encoding it came in; new files are UTF-8. A cp1251 file that is
// given a text the code page cannot hold becomes UTF-8, so that nothing is lost.
class IniFile
{
public:
    enum class Encoding { Utf8, Cp1251 };

    explicit IniFile(const QString &fileName);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString FileName() const { return m_fileName; }
    // The file exists but could not be read (too large, or no permission).
    bool Unreadable() const { return m_unreadable; }
    Encoding GetEncoding() const { return m_encoding; }
    // When set, the file is written readable and writable by its owner only (it may
    // hold a password); the permissions are in place before the file appears.
    void SetOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    // A text as the bytes the file's encoding gives it (switching a cp1251 file to
    // UTF-8 when the code page cannot hold the text), and such bytes back as text.
    // Bytes that are not valid UTF-8 read as cp1251, as a whole file does.
    QByteArray EncodeText(const QString &text);
    QString DecodeText(const QByteArray &bytes) const;

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    double ReadFloat(const QString &section, const QString &key, double def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;   // the keys, in file order
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Writes pending changes; false when the file could not be written, is unreadable,
    // or would grow too large to be read back.
    bool UpdateFile();
    // Forgets the changes not written: the memory copy is again what was last read from
    // or written to the file.
    void DiscardChanges();

    // Integer parsing shared with other readers of INI values: decimal, "0x"/"$" hex.
    static bool ParseInteger(const QString &text, int *value);
    static bool ParseFloat(const QString &text, double *value);

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    // Names are looked up through hashes of their case-folded form, so that a file of
    // many thousands of keys loads in linear time.
    struct Section
    {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> keyIndex;   // folded key -> position in entries
    };

    void Load();
    void KeepAsWritten();
    // Switches a cp1251 file to UTF-8 when the code page cannot hold the text.
    void KeepEncodable(const QString &text);
    const Section *FindSection(const QString &name) const;
    Section *FindSection(const QString &name);
    Section &AddSection(const QString &name);
    const Entry *FindEntry(const QString &section, const QString &key) const;
    static void AddEntry(Section &section, const QString &key, const QString &value);
    static void RebuildKeyIndex(Section &section);
    void RebuildSectionIndex();

    QString m_fileName;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;   // folded name -> position in m_sections
    bool m_dirty = false;
    bool m_unreadable = false;
    bool m_ownerOnly = false;
    Encoding m_encoding = Encoding::Utf8;
    // The content as last read or written, which DiscardChanges returns to (shared
    // with the memory copy until that changes).
    QList<Section> m_writtenSections;
    QHash<QString, qsizetype> m_writtenSectionIndex;
    Encoding m_writtenEncoding = Encoding::Utf8;
};

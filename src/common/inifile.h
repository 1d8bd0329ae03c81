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
// (or the destructor) writes the file back in UTF-8. A missing, unreadable or oversized
// file reads as empty; a file that exists but could not be read is never written over.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString FileName() const { return m_fileName; }
    // The file exists but could not be read (too large, or no permission).
    bool Unreadable() const { return m_unreadable; }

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

    // Writes pending changes; false when the file could not be written or is unreadable.
    bool UpdateFile();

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
};

/*
 * Serves translations from a text file through Qt's translator mechanism. loadFromFile fills one
 * section per language, setLanguageIndex selects one, and setActive puts the object into the
 * application's translator list, after which Qt calls translate, which looks up the joined key in
 * the selected section.
 */
#include "zemor/i18n/toolkit_localizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace zemor::i18n {

namespace {

QString keyOf(const QString& context, const QString& source)
{
    return context + QStringLiteral("::") + source;
}

}  // namespace

ToolkitLocalizer::ToolkitLocalizer(QObject* parent) : QTranslator(parent)
{
    setObjectName(QStringLiteral("cxLocalizer"));
}

ToolkitLocalizer::~ToolkitLocalizer()
{
    setActive(false);
}

void ToolkitLocalizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, file.errorString()).toStdString());

    // Sections are collected apart and moved in at the end, so a file that cannot be opened leaves
    // the previous ones in place.
    std::vector<Section> sections;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // The first '=' splits the line, so a translation may itself contain one. Lines with an
        // empty key or before the first section header are skipped.
        if (eq <= 0 || sections.empty()) continue;
        // A key repeated within a section keeps its last translation.
        sections.back().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    sections_ = std::move(sections);
}

QStringList ToolkitLocalizer::languages() const
{
    QStringList names;
    for (const Section& s : sections_) names << s.language;
    return names;
}

void ToolkitLocalizer::setLanguageIndex(int index)
{
    index_ = index;
}

int ToolkitLocalizer::languageIndex() const
{
    return index_;
}

void ToolkitLocalizer::setActive(bool active)
{
    if (active == active_) return;
    // Without an application object there is no translator list to change, so only the flag is
    // cleared.
    if (QCoreApplication::instance() == nullptr) {
        active_ = false;
        return;
    }
    // Qt's install call returns false for a translator that isEmpty, so active_ becomes true only
    // when the selected section has texts.
    active_ = active ? QCoreApplication::installTranslator(this) : !QCoreApplication::removeTranslator(this);
}

bool ToolkitLocalizer::isActive() const
{
    return active_;
}

QString ToolkitLocalizer::text(const QString& context, const QString& source) const
{
    // A null string tells Qt to ask the next translator or keep the source text.
    if (index_ < 0 || index_ >= static_cast<int>(sections_.size())) return {};
    return sections_[static_cast<std::size_t>(index_)].texts.value(keyOf(context, source));
}

QString ToolkitLocalizer::translate(const char* context, const char* sourceText, const char*, int) const
{
    return text(QString::fromUtf8(context), QString::fromUtf8(sourceText));
}

bool ToolkitLocalizer::isEmpty() const
{
    return index_ < 0 || index_ >= static_cast<int>(sections_.size()) ||
           sections_[static_cast<std::size_t>(index_)].texts.isEmpty();
}

}  // namespace zemor::i18n

/*
 * Loads the Qt translation file for the chosen or system language, with fallbacks, and keeps the
 * choice in QSettings. The application's object owns a second one for the SDK's texts, and passes
 * selections and the system-language switch on to it. Construction installs the translator and
 * selects the stored language at once. A selection ends by storing the requested name and emitting
 * the change signals, whether or not a file was loaded.
 */
#include "orvixtranslation.h"

#include "orvixfileutils.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qlocale.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtranslator.h>

namespace {
const char UseSystemLanguageKey[] = "useSystemLanguage";
const char CurrentLanguageKey[] = "currentLanguage";
const char LastResortLanguage[] = "en_EN";
} // namespace

OrvixTranslation::OrvixTranslation(QObject *application, bool internal)
    : QObject(application)
    , m_translationFolder(internal ? QStringLiteral("qml/Orvix/translations")
                                   : QStringLiteral("qml/translations"))
    , m_settingsOrganization(settingsOrganization())
    , m_settingsApplication(QCoreApplication::applicationName())
{
    // The SDK's translator is installed first, so the application's is searched first and its
    // translations win.
    if (!internal)
        m_internalChild = new OrvixTranslation(application ? application : this, true);
    m_translator = new QTranslator(this);
    QCoreApplication::installTranslator(m_translator);
    // Has to be read before selectStoredLanguage, since that ends in storeLanguageName, which
    // writes the flag back and would otherwise replace a stored true with false.
    m_useSystemLanguage = settings()->value(QLatin1String(UseSystemLanguageKey), false).toBool();
    selectStoredLanguage();
}

OrvixTranslation::~OrvixTranslation() = default;

// The folder a plain QSettings of the program uses: the organisation's name, or its domain (the
// project's identifier) where no name is set, never Qt's "Unknown Organization".
QString OrvixTranslation::settingsOrganization()
{
    const QString name = QCoreApplication::organizationName();
    return name.isEmpty() ? QCoreApplication::organizationDomain() : name;
}

std::unique_ptr<QSettings> OrvixTranslation::settings() const
{
    return std::make_unique<QSettings>(m_settingsOrganization, m_settingsApplication);
}

void OrvixTranslation::selectStoredLanguage()
{
    const QString systemLanguage = QLocale::system().name();
    if (m_systemLanguage != systemLanguage) {
        m_systemLanguage = systemLanguage;
        emit systemLanguageChanged();
    }
    QString name = settings()->value(QLatin1String(CurrentLanguageKey)).toString();
    // With nothing stored, the system locale's name is used, and selectLanguage then stores it as
    // the current choice.
    if (name.isEmpty())
        name = m_systemLanguage;
    selectLanguage(name);
}

bool OrvixTranslation::selectLanguage(const QString &languageFile)
{
    // The SDK's object loads the same language from its own folder; its result does not affect the
    // return value here.
    if (m_internalChild)
        m_internalChild->selectLanguage(languageFile);

    const QString folder
            = OrvixFileUtils::findFileOrDirectoryIncludingResources(m_translationFolder);
    const QString language = m_useSystemLanguage ? m_systemLanguage : languageFile;
    const QString prefix = language.section(QLatin1Char('_'), 0, 0);

    QString active;
    bool loaded = false;
    // Without the folder nothing is loaded (not even from the working folder).
    if (!folder.isEmpty()) {
        // QTranslator::load also tries the name cut at the underscore, so de.qm can serve a
        // request for de_AT; the active language then still reads de_AT.
        loaded = m_translator->load(language, folder);
        if (loaded) {
            active = language;
        } else {
            // Falls back to another region of the same language. For de_AT with only de_CH.qm and
            // de_DE.qm present, the prefix is "de", the sorted list starts with de_CH.qm, and
            // cutting the three characters of ".qm" gives de_CH.
            const QStringList candidates = QDir(folder).entryList(
                    {prefix + QLatin1String("_*.qm")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
            if (!candidates.isEmpty()) {
                const QString name = candidates.first().chopped(3);
                loaded = m_translator->load(name, folder);
                if (loaded)
                    active = name;
            }
        }
        if (!loaded) {
            loaded = m_translator->load(QLatin1String(LastResortLanguage), folder);
            if (loaded)
                active = QLatin1String(LastResortLanguage);
        }
    } else {
        // load discards the translator's previous contents before it tries the name, so the texts
        // of the former language disappear.
        m_translator->load(QString());
    }

    m_activeLanguage = active;
    // Stores the requested name and not the loaded one, so neither a fallback nor the
    // system-language switch overwrites the user's choice.
    storeLanguageName(languageFile);
    emit activeLanguageChanged();
    emit languageChanged();
    return loaded;
}

void OrvixTranslation::storeLanguageName(const QString &languageName)
{
    // A value that is stored already is not written again: each write rewrites and syncs the
    // settings file, and every start stores the same choice once per translation object.
    const std::unique_ptr<QSettings> store = settings();
    const auto write = [&store](const QString &key, const QVariant &value) {
        // A missing key and a stored empty string both read as empty text, hence the contains
        // test. Values are compared as text because some settings formats, such as INI files,
        // return a bool as a string.
        if (!store->contains(key) || store->value(key).toString() != value.toString())
            store->setValue(key, value);
    };
    write(QLatin1String(UseSystemLanguageKey), m_useSystemLanguage);
    write(QLatin1String(CurrentLanguageKey), languageName);
}

void OrvixTranslation::setTranslationFolder(const QString &translationFolder)
{
    if (m_translationFolder == translationFolder)
        return;
    m_translationFolder = translationFolder;
    emit translationFolderchanged(translationFolder);
    // Reloads from the new folder; the internal object keeps its own folder and is merely selected
    // again.
    selectStoredLanguage();
}

void OrvixTranslation::setUseSystemLanguage(bool useSystemLanguage)
{
    // Handles this object first, then its internal one. The first reselection reaches the internal
    // object while that still has its old flag, so it needs its own turn to load the right
    // language.
    for (OrvixTranslation *translation = this; translation;
         translation = translation->m_internalChild) {
        if (translation->m_useSystemLanguage == useSystemLanguage)
            break;
        translation->m_useSystemLanguage = useSystemLanguage;
        translation->selectStoredLanguage();
        emit translation->useSystemLanguageChanged();
    }
}

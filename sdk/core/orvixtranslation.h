#ifndef ORVIXTRANSLATION_H
#define ORVIXTRANSLATION_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <memory>

class QSettings;
class QTranslator;

// Selects the user-interface language from Qt translation files named after a locale
// ("de_DE.qm") and remembers the choice in the settings. The application's object publishes
// as "translation" and owns an internal one for the SDK's own texts.
//
// The settings are kept under the application and organisation names in force when the object
// is created, so that a program that renames itself afterwards finds its choice again on the
// next start.
class OrvixTranslation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString activeLanguage READ activeLanguage NOTIFY activeLanguageChanged)
    Q_PROPERTY(QString systemLanguage READ systemLanguage NOTIFY systemLanguageChanged)
    Q_PROPERTY(bool useSystemLanguage READ useSystemLanguage WRITE setUseSystemLanguage NOTIFY
                       useSystemLanguageChanged)
    Q_PROPERTY(QString translationFolder READ translationFolder WRITE setTranslationFolder NOTIFY
                       translationFolderchanged)
public:
    OrvixTranslation(QObject *application, bool internal);
    ~OrvixTranslation() override;

    void selectStoredLanguage();
    OrvixTranslation *internalTranslation() const { return m_internalChild; }

public Q_SLOTS:
    bool selectLanguage(const QString &languageFile);
    // Always empty; its change signal fires on every selection, so that texts that append it
    // are evaluated again.
    QString language() const { return QString(); }
    QString activeLanguage() const { return m_activeLanguage; }
    QString systemLanguage() const { return m_systemLanguage; }
    QString translationFolder() const { return m_translationFolder; }
    bool useSystemLanguage() const { return m_useSystemLanguage; }
    void setUseSystemLanguage(bool useSystemLanguage);
    void setTranslationFolder(const QString &translationFolder);
    void storeLanguageName(const QString &languageName);

Q_SIGNALS:
    void languageChanged();
    void activeLanguageChanged();
    void systemLanguageChanged();
    void useSystemLanguageChanged();
    void translationFolderchanged(const QString &translationFolder);

private:
    std::unique_ptr<QSettings> settings() const;
    static QString settingsOrganization();

    QTranslator *m_translator = nullptr;
    QString m_translationFolder;
    QString m_activeLanguage;
    QString m_systemLanguage;
    bool m_useSystemLanguage = false;
    OrvixTranslation *m_internalChild = nullptr;
    QString m_settingsOrganization;
    QString m_settingsApplication;
};

#endif // ORVIXTRANSLATION_H

#ifndef PROJECTSCANNER_H
#define PROJECTSCANNER_H

#include <QtCore/qstring.h>

// Works out a project folder's name and its main QML file.
class ProjectScanner
{
public:
    struct MainFile
    {
        QString path; // relative to the project folder, beginning with "/"; empty when none
        bool hasGameWindow = false;
    };

    static QString projectName(const QString &projectPath);
    static MainFile findMainQmlFile(const QString &projectPath);
};

#endif // PROJECTSCANNER_H

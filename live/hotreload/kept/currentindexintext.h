#ifndef CURRENTINDEXINTEXT_H
#define CURRENTINDEXINTEXT_H

class ComparisonModel;
class QObject;

// The current index that the old text of a holder's file gives it (a StackLayout, a view, a
// ComboBox), for the helpers that tell the user's choice from the text's.
class CurrentIndexInText
{
public:
    CurrentIndexInText() = delete;

    // The index: known is false when the text gives none (the holder's default applies), bound
    // is set when it binds it.
    static int of(const ComparisonModel *model, QObject *holder, bool *known, bool *bound);
};

#endif // CURRENTINDEXINTEXT_H

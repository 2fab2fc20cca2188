#pragma once

#include <QSignalBlocker>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;

// Keeps a combo box as the user sees it while code changes its list under it: the entry
// picked (found again by its data, else by its text), the text typed, the cursor and the
// selection stay, and no signal tells of a change. Left alone, a QComboBox puts the first
// entry into the box of a list that was empty, and empties the box when its list is
// replaced.
class TypingGuard
{
public:
    explicit TypingGuard(QComboBox *combo);
    ~TypingGuard();
    TypingGuard(const TypingGuard &) = delete;
    TypingGuard &operator=(const TypingGuard &) = delete;

private:
    void restoreEntry();
    void restoreTyping();

    QComboBox *m_combo;
    QLineEdit *m_edit;
    QSignalBlocker m_quietCombo;
    QSignalBlocker m_quietEdit;
    bool m_picked = false;
    QString m_entryText;
    QVariant m_entryData;
    QString m_text;
    int m_cursor = 0;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};

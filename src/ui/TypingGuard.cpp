#include "ui/TypingGuard.h"

#include <QComboBox>
#include <QLineEdit>

TypingGuard::TypingGuard(QComboBox *combo)
    : m_combo(combo)
    , m_edit(combo->lineEdit())
    , m_quietCombo(combo)
    , m_quietEdit(combo->lineEdit())
{
    const int entry = combo->currentIndex();
    m_picked = entry >= 0;
    if (m_picked) {
        m_entryText = combo->itemText(entry);
        m_entryData = combo->itemData(entry);
    }
    if (m_edit) {
        m_text = m_edit->text();
        m_cursor = m_edit->cursorPosition();
        m_selectionStart = m_edit->selectionStart();
        m_selectionLength = m_edit->selectionLength();
    }
}

TypingGuard::~TypingGuard()
{
    restoreEntry();
    restoreTyping();
}

void TypingGuard::restoreEntry()
{
    int wanted = -1;
    if (m_picked) {
        const int now = m_combo->currentIndex();
        if (now >= 0 && m_combo->itemText(now) == m_entryText
            && m_combo->itemData(now) == m_entryData)
            wanted = now;
        else if (m_entryData.isValid())
            wanted = m_combo->findData(m_entryData);
        else
            wanted = m_combo->findText(m_entryText, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    }
    if (m_combo->currentIndex() != wanted)
        m_combo->setCurrentIndex(wanted);
}

void TypingGuard::restoreTyping()
{
    if (!m_edit)
        return;
    if (m_edit->text() != m_text)
        m_edit->setText(m_text);
    const bool same = m_edit->cursorPosition() == m_cursor
                      && m_edit->selectionStart() == m_selectionStart
                      && m_edit->selectionLength() == m_selectionLength;
    if (same)
        return;
    if (m_selectionLength <= 0) {
        m_edit->setCursorPosition(m_cursor);
    } else if (m_cursor == m_selectionStart) {
        // Selected leftwards: the cursor stays at the selection's start.
        m_edit->setSelection(m_selectionStart + m_selectionLength, -m_selectionLength);
    } else {
        m_edit->setSelection(m_selectionStart, m_selectionLength);
    }
}

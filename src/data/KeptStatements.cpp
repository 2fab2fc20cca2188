#include "data/KeptStatements.h"

namespace {

// The statements of one connection stay few; a program that made ever new ones (values
// written into the text) would otherwise keep them all.
constexpr int kMostKept = 200;

}  // namespace

KeptStatements::Lease::Lease(KeptStatements *owner, QSqlQuery *query, const QString &sql,
                             bool needsPreparing, std::unique_ptr<QSqlQuery> own)
    : m_owner(owner)
    , m_query(query)
    , m_sql(sql)
    , m_needsPreparing(needsPreparing)
    , m_own(std::move(own))
{ }

KeptStatements::Lease::Lease(Lease &&other) noexcept
    : m_owner(other.m_owner)
    , m_query(other.m_query)
    , m_sql(std::move(other.m_sql))
    , m_needsPreparing(other.m_needsPreparing)
    , m_own(std::move(other.m_own))
{
    other.m_owner = nullptr;
    other.m_query = nullptr;
}

KeptStatements::Lease::~Lease()
{
    if (!m_query || m_own)
        return;
    m_query->finish();
    auto kept = m_owner->m_kept.find(m_sql);
    if (kept == m_owner->m_kept.end())
        return;
    if (kept->second.letGo)
        m_owner->m_kept.erase(kept);
    else
        kept->second.inUse = false;
}

void KeptStatements::Lease::forget()
{
    if (m_own || !m_owner)
        return;
    // The statement goes with this lease instead of staying kept.
    auto kept = m_owner->m_kept.find(m_sql);
    if (kept == m_owner->m_kept.end())
        return;
    m_own = std::move(kept->second.query);
    m_owner->m_kept.erase(kept);
}

KeptStatements::Lease KeptStatements::lease(const QSqlDatabase &db, const QString &sql)
{
    auto kept = m_kept.find(sql);
    if (kept != m_kept.end() && !kept->second.inUse) {
        kept->second.inUse = true;
        return Lease(this, kept->second.query.get(), sql, false, nullptr);
    }
    if (kept == m_kept.end()) {
        if (m_kept.size() >= size_t(kMostKept))
            clear();
        Kept fresh;
        fresh.query = std::make_unique<QSqlQuery>(db);
        fresh.query->setForwardOnly(true);
        fresh.inUse = true;
        QSqlQuery *query = fresh.query.get();
        m_kept.emplace(sql, std::move(fresh));
        return Lease(this, query, sql, true, nullptr);
    }
    auto own = std::make_unique<QSqlQuery>(db);
    own->setForwardOnly(true);
    QSqlQuery *query = own.get();
    return Lease(this, query, sql, true, std::move(own));
}

KeptStatements::Lease KeptStatements::single(const QSqlDatabase &db)
{
    auto own = std::make_unique<QSqlQuery>(db);
    own->setForwardOnly(true);
    QSqlQuery *query = own.get();
    return Lease(nullptr, query, QString(), true, std::move(own));
}

void KeptStatements::clear()
{
    // Statements in use stay until their lease ends; the others are let go of.
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->second.inUse) {
            it->second.letGo = true;
            ++it;
        } else {
            it = m_kept.erase(it);
        }
    }
}

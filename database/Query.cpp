/*
 * Runs SQL built line by line on a Database. Adding a line drops the prepared statement and scans
 * the text for :Name markers; each parameter found must get a type with setType before setValue,
 * and keeps the value it holds. open() or execSQL() prepares the statement on the connection when
 * needed, binds every marker by index and steps it; next() moves on, and field() reads a column of
 * the current row by name, converting the stored value to a QVariant.
 */
#include "database/Query.h"

#include "database/Database.h"

#include <sqlite3.h>

#include <stdexcept>

QueryParameter& QueryParameter::setType(ParamType type)
{
    // Only a typed parameter accepts setValue; setNull needs no type.
    type_ = type;
    typed_ = true;
    return *this;
}

void QueryParameter::requireType() const
{
    if (!typed_)
        throw std::logic_error("parameter " + name_.toStdString() + " has no declared type");
}

QueryParameter& QueryParameter::setValue(const QVariant& value)
{
    requireType();
    // A null QVariant binds SQL NULL whatever the declared type.
    if (value.isNull())
        return setNull();
    switch (type_) {
    case ParamType::Integer:
        held_ = Held::Integer;
        integer_ = value.toLongLong();
        break;
    case ParamType::DateTime:
        held_ = Held::Real;
        real_ = value.toDouble();
        break;
    case ParamType::Text:
    case ParamType::LongText:
        held_ = Held::Text;
        bytes_ = value.toString().toUtf8();
        break;
    case ParamType::Blob:
        held_ = Held::Blob;
        bytes_ = value.toByteArray();
        break;
    }
    return *this;
}

QueryParameter& QueryParameter::setValue(qint64 value)
{
    requireType();
    // A value of the declared type is stored directly; any other goes through QVariant, so 5 given
    // to a DateTime parameter is held as the real 5.0.
    if (type_ == ParamType::Integer) {
        held_ = Held::Integer;
        integer_ = value;
        return *this;
    }
    return setValue(QVariant(value));
}

QueryParameter& QueryParameter::setValue(double value)
{
    requireType();
    if (type_ == ParamType::DateTime) {
        held_ = Held::Real;
        real_ = value;
        return *this;
    }
    return setValue(QVariant(value));
}

QueryParameter& QueryParameter::setValue(const QString& value)
{
    requireType();
    if (type_ == ParamType::Text || type_ == ParamType::LongText) {
        held_ = Held::Text;
        bytes_ = value.toUtf8();
        return *this;
    }
    return setValue(QVariant(value));
}

QueryParameter& QueryParameter::setValue(const QByteArray& value)
{
    requireType();
    if (type_ == ParamType::Blob) {
        held_ = Held::Blob;
        bytes_ = value;
        return *this;
    }
    return setValue(QVariant(value));
}

QueryParameter& QueryParameter::setNull()
{
    held_ = Held::Null;
    bytes_.clear();
    return *this;
}

qint64 QueryField::asInteger() const
{
    // A real read as an integer is truncated toward zero: 2.9 gives 2, -2.9 gives -2.
    if (value_.typeId() == QMetaType::Double)
        return static_cast<qint64>(value_.toDouble());
    return value_.toLongLong();
}

double QueryField::asDateTime() const
{
    return value_.toDouble();
}

QString QueryField::asString() const
{
    return value_.toString();
}

QByteArray QueryField::asBytes() const
{
    // Anything but a blob becomes text first: the integer 42 gives the bytes "42".
    return value_.typeId() == QMetaType::QByteArray ? value_.toByteArray() : value_.toString().toUtf8();
}

Query::Query(Database& connection) : connection_(connection) {}

Query::~Query()
{
    close();
    sqlite3_finalize(stmt_);
}

void Query::add(const QString& line)
{
    // The prepared statement no longer matches the text, so it is finalized and the next open
    // prepares again.
    close();
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    lines_.append(line);
    parseParameters();
}

// Finds the ":Name" markers outside quoted texts, bracketed names and comments, keeping
// parameters already declared.
void Query::parseParameters()
{
    const QString text = sql();
    QList<QueryParameter> found;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // Jumps to the closing quote or bracket; an unclosed one ends the scan, so no marker
            // after it is found.
            i = text.indexOf(close, i + 1);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1] == QLatin1Char('-')) {
            // A -- comment runs to the end of its line; one on the last line ends the scan.
            i = text.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && isNameChar(text[i + 1])) {
            qsizetype end = i + 1;
            while (end < text.size() && isNameChar(text[end]))
                ++end;
            // In "WHERE ABID=:PersonID" the name is PersonID, taken up to the first character that
            // is not a letter, digit or underscore.
            const QString name = text.mid(i + 1, end - i - 1);
            auto same = [&](const QueryParameter& p) { return p.name().compare(name, Qt::CaseInsensitive) == 0; };
            // Names match regardless of case and each is listed once; a parameter declared before
            // keeps its type and value, so lines can be added after setType.
            if (std::none_of(found.cbegin(), found.cend(), same)) {
                auto existing = std::find_if(params_.cbegin(), params_.cend(), same);
                found.append(existing != params_.cend() ? *existing : QueryParameter(name));
            }
            i = end - 1;
        }
    }
    // Parameters whose markers are gone from the text are dropped.
    params_ = found;
}

QueryParameter& Query::param(const QString& name)
{
    // Callers mostly spell a name as the statement does: the exact match first is much quicker.
    for (QueryParameter& p : params_) {
        if (p.name().size() == name.size() && p.name() == name)
            return p;
    }
    for (QueryParameter& p : params_) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    throw DatabaseError("Parameter " + name.toStdString() + " not found in the statement");
}

void Query::prepare()
{
    sqlite3* db = connection_.handle();
    // One prepared before the connection was closed and opened again belongs to the old one.
    if (stmt_ && sqlite3_db_handle(stmt_) == db)
        return;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    const QByteArray text = sql().toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
        stmt_ = nullptr;
        connection_.fail();
    }
    // Each marker's parameter and the columns, found once: a statement run for many rows binds
    // by index and reads by place.
    readColumns();
    markers_.clear();
    const int count = sqlite3_bind_parameter_count(stmt_);
    for (int index = 1; index <= count; ++index) {
        const char* marker = sqlite3_bind_parameter_name(stmt_, index);
        // SQLite gives the marker with its leading colon, skipped here; a nameless ? marker gets
        // -1 and is left unbound. The index into params_ stays valid because only add() rebuilds
        // params_, and add() also discards the statement.
        const qsizetype found = marker ? &param(QString::fromUtf8(marker + 1)) - params_.data() : -1;
        markers_.push_back(found);
    }
}

void Query::bind()
{
    // A statement must be reset before it can be bound again after being stepped.
    sqlite3_reset(stmt_);
    // Texts and blobs are bound without a copy: what they point to is held here until the
    // next binding, and the statement runs only in between.
    bound_.resize(markers_.size());
    for (int index = 1; index <= static_cast<int>(markers_.size()); ++index) {
        const qsizetype marker = markers_[static_cast<std::size_t>(index - 1)];
        if (marker < 0)
            continue;
        const QueryParameter& p = params_.at(marker);
        QByteArray& held = bound_[static_cast<std::size_t>(index - 1)];
        int rc = SQLITE_OK;
        switch (p.held()) {
        case QueryParameter::Held::Null:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case QueryParameter::Held::Integer:
            rc = sqlite3_bind_int64(stmt_, index, p.integer());
            break;
        case QueryParameter::Held::Real:
            rc = sqlite3_bind_double(stmt_, index, p.real());
            break;
        case QueryParameter::Held::Text:
            held = p.bytes();
            rc = sqlite3_bind_text64(stmt_, index, held.constData(), static_cast<sqlite3_uint64>(held.size()),
                                     SQLITE_STATIC, SQLITE_UTF8);
            break;
        case QueryParameter::Held::Blob:
            held = p.bytes();
            rc = sqlite3_bind_blob64(stmt_, index, held.constData(), static_cast<sqlite3_uint64>(held.size()),
                                     SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            connection_.fail();
    }
}

void Query::step()
{
    // A row sets eof_ false and SQLITE_DONE sets it true; any other result resets the statement,
    // marks the query closed and throws.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        eof_ = false;
        return;
    }
    eof_ = true;
    if (rc != SQLITE_DONE) {
        sqlite3_reset(stmt_);
        open_ = false;
        connection_.fail();
    }
}

void Query::execSQL()
{
    close();
    prepare();
    bind();
    connection_.countStatement();
    open_ = true;
    // Every row the statement yields is stepped past and dropped; rowsAffected_ then counts the
    // rows its write changed.
    do {
        step();
    } while (!eof_);
    open_ = false;
    rowsAffected_ = sqlite3_changes(connection_.handle());
    sqlite3_reset(stmt_);
}

void Query::open()
{
    close();
    prepare();
    bind();
    connection_.countStatement();
    // A change of the schema prepares the statement again, maybe with other columns.
    if (sqlite3_column_count(stmt_) != columnCount_)
        readColumns();
    open_ = true;
    // The first row is fetched at once: an empty result leaves eof_ true, so field() throws.
    step();
}

void Query::next()
{
    // Past the end, or on a closed query, next does nothing.
    if (!open_ || eof_)
        return;
    step();
}

QueryField Query::field(const QString& name) const
{
    // Callers mostly spell a name as the statement does: looked up as written first.
    auto it = columns_.constFind(name);
    if (it == columns_.constEnd())
        it = columns_.constFind(name.toLower());
    // A closed query finds no column at all.
    if (!open_ || it == columns_.constEnd())
        throw DatabaseError("Field " + name.toStdString() + " not found");
    if (eof_)
        throw DatabaseError("No current row for field " + name.toStdString());
    const int index = it.value();
    // The value follows what the current row stores, not the column's declared type: a time stored
    // as an integer comes back as a qlonglong.
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QueryField(QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, index))));
    case SQLITE_FLOAT:
        return QueryField(QVariant(sqlite3_column_double(stmt_, index)));
    case SQLITE_NULL:
        return QueryField(QVariant());
    case SQLITE_BLOB:
        return QueryField(QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                                              sqlite3_column_bytes(stmt_, index))));
    // Any other storage class is text, read as UTF-8 with its byte length.
    default:
        return QueryField(QVariant(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)), sqlite3_column_bytes(stmt_, index))));
    }
}

void Query::readColumns()
{
    columns_.clear();
    columnCount_ = sqlite3_column_count(stmt_);
    for (int i = 0; i < columnCount_; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        const QString lower = name.toLower();
        // The first column of a name wins: for columns ABID then abid, both keys map to index 0.
        if (!columns_.contains(lower))
            columns_.insert(lower, i);
        if (!columns_.contains(name))
            columns_.insert(name, columns_.value(lower));
    }
}

void Query::close()
{
    // Only an open statement is reset, which ends its unfinished run.
    if (stmt_ && open_)
        sqlite3_reset(stmt_);
    open_ = false;
    eof_ = true;
}

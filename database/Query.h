#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class Database;
struct sqlite3_stmt;

// The types a named parameter is declared with before it gets a value.
enum class ParamType { Integer, DateTime, Text, LongText, Blob };

class QueryParameter {
public:
    explicit QueryParameter(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    QueryParameter& setType(ParamType type);
    // Throws when the type has not been declared yet. The value is held as the declared type
    // binds it (an integer, a real, UTF-8 text or bytes); a null QVariant stands for null.
    QueryParameter& setValue(const QVariant& value);
    // The same without a QVariant: for the values of many rows.
    QueryParameter& setValue(int value) { return setValue(qint64{value}); }
    QueryParameter& setValue(qint64 value);
    QueryParameter& setValue(double value);
    QueryParameter& setValue(const QString& value);
    QueryParameter& setValue(const QByteArray& value);
    QueryParameter& setNull();

    ParamType type() const { return type_; }

    // What the value is held as.
    enum class Held { Null, Integer, Real, Text, Blob };
    Held held() const { return held_; }
    qint64 integer() const { return integer_; }
    double real() const { return real_; }
    // The text in UTF-8, or the bytes of a blob.
    const QByteArray& bytes() const { return bytes_; }

private:
    void requireType() const;

    QString name_;
    ParamType type_ = ParamType::Text;
    bool typed_ = false;
    Held held_ = Held::Null;
    qint64 integer_ = 0;
    double real_ = 0.0;
    QByteArray bytes_;
};

// A value of the current row; null reads as 0, 0.0 or the empty text.
class QueryField {
public:
    explicit QueryField(QVariant value) : value_(std::move(value)) {}
    bool isNull() const { return value_.isNull(); }
    qint64 asInteger() const;
    double asDateTime() const;
    QString asString() const;
    // A blob's bytes, or a text's in UTF-8.
    QByteArray asBytes() const;
    const QVariant& value() const { return value_; }

private:
    QVariant value_;
};

// A statement on a connection, written line by line, with named parameters (":Name") whose
// values are bound, never pasted into the text. Open walks the rows forward.
class Query {
public:
    explicit Query(Database& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Adds one line; lines are joined with line breaks.
    void add(const QString& line);
    QString sql() const { return lines_.join(QLatin1Char('\n')); }

    // The parameter of that name (without regard to case); throws when the statement has none.
    QueryParameter& param(const QString& name);
    const QList<QueryParameter>& params() const { return params_; }

    // Runs a statement that returns no rows.
    void execSQL();
    int rowsAffected() const { return rowsAffected_; }

    // Runs a statement and stands on its first row (or at the end).
    void open();
    bool isOpen() const { return open_; }
    bool eof() const { return eof_; }
    void next();
    // A column of the current row by name, without regard to case.
    QueryField field(const QString& name) const;
    void close();

private:
    void prepare();
    void bind();
    void step();
    void parseParameters();
    void readColumns();

    Database& connection_;
    QStringList lines_;
    QList<QueryParameter> params_;
    sqlite3_stmt* stmt_ = nullptr;
    // For each marker of the prepared statement, its place in params_ (-1: a nameless one).
    std::vector<qsizetype> markers_;
    // Each column by its name as the statement gives it and in lower case (the first of the
    // name without regard to case).
    QHash<QString, int> columns_;
    int columnCount_ = 0;
    // What texts and blobs are bound to, by marker.
    std::vector<QByteArray> bound_;
    bool open_ = false;
    bool eof_ = true;
    int rowsAffected_ = 0;
};

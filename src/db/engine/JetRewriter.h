#pragma once

#include "db/engine/JetColumns.h"
#include "db/engine/JetExpression.h"
#include "db/engine/JetSyntax.h"
#include "db/engine/JetTokenizer.h"

#include <QStringList>

namespace db::jet {

// Rewrites the expressions and clauses of a Jet statement (names, literals, functions, operators, TOP n)
// into the engine's forms; the statement's own words and spacing stay as written.
class Rewriter {
  public:
    // Definition: the text of a column definition (types, constraints, defaults), whose words are no
    // expression to read.
    enum class Mode { Statement, Definition };

    // schema (may be null) tells the types of the columns. Throws base::AppError (French text) when
    // parentheses nest too deep.
    Rewriter(const Tokens& tokens, const EngineSyntax& syntax, const Schema* schema = nullptr,
             Mode mode = Mode::Statement)
        : m_tokens(tokens), m_syntax(syntax), m_mode(mode), m_closing(matchParentheses(tokens)),
          m_columns(tokens, schema), m_insert(insertTarget(tokens)) {}

    // Rewrites tokens [begin, end). Throws base::AppError (French text) on an expression nested too deep.
    QString rewrite(qsizetype begin, qsizetype end) const;
    QString rewriteAll() const { return rewrite(0, m_tokens.size()); }
    // What the expressions of tokens [begin, end) are, as rewrite() reads them.
    LevelShape shape(qsizetype begin, qsizetype end) const { return rewriteLevel(begin, end, false).shape; }

    // The index of the ")" that closes the "(" at open, or end when it is not closed before end.
    qsizetype closing(qsizetype open, qsizetype end) const;

  private:
    // INSERT INTO table (columns) ...: where its values go.
    struct InsertTarget : InsertColumns {
        qsizetype values = -1; // the "(" of its VALUES list
        bool select = false;   // INSERT ... SELECT
    };
    static InsertTarget insertTarget(const Tokens& tokens);
    QString insertedValues(qsizetype open, qsizetype close) const;

    struct Level {
        QString text;
        LevelShape shape;
    };

    Level rewriteLevel(qsizetype begin, qsizetype end, bool nested) const;
    Pieces pieces(qsizetype begin, qsizetype end) const;
    QString wordText(qsizetype index, qsizetype end, const Pieces& before) const;
    bool isWord(const Piece& piece, const char* word) const;
    bool isSymbol(const Piece& piece, const char* symbol) const;
    // -1 when the word is no yes/no constant there, else 1 for yes and 0 for no.
    int booleanConstant(const Token& token, const Piece* previous) const;
    bool isBoundary(const Piece& piece) const;
    EngineSyntax::Top takeTop(Pieces& list) const;
    void describeTies(const Pieces& list, qsizetype tail, EngineSyntax::Top& top) const;
    bool readsOuterRows(qsizetype begin, qsizetype end) const;
    void rewriteConcatenations(Pieces& list) const;
    void collateTerms(Pieces& list) const;

    const Tokens& m_tokens;
    const EngineSyntax& m_syntax;
    const Mode m_mode;
    const QList<qsizetype> m_closing;
    const StatementColumns m_columns;
    const InsertTarget m_insert;
};

} // namespace db::jet

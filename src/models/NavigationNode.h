#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace models {

// What a node of the navigation tree stands for. Callers name kinds by their words ("category",
// "peoples", "people", "companies", "company", "location", "state", "all", "contract").
enum class NodeKind : quint8 {
    None,
    Category,
    Peoples,
    People,
    Companies,
    Company,
    Location,
    State,
    All,
    Contract
};

QString KindWord(NodeKind kind);
// None for a word that names no kind.
NodeKind KindOfWord(const QString& word);

// One node of the navigation tree, kept small: "Tous les contrats" alone may list a hundred thousand
// contracts. The caption is held as UTF-8 (half the size of a QString for French text), the icon as an
// index into the model's image list, and a node without children has no list of them.
class NavigationNode {
  public:
    NavigationNode(const QString& caption, NodeKind kind, qint64 id, int image);
    NavigationNode(QByteArray utf8Caption, NodeKind kind, qint64 id, int image);
    NavigationNode(const NavigationNode&) = delete;
    NavigationNode& operator=(const NavigationNode&) = delete;
    ~NavigationNode();

    QString caption() const { return QString::fromUtf8(m_caption); }
    void setCaption(const QString& caption) { m_caption = caption.toUtf8(); }
    NodeKind kind() const { return m_kind; }
    qint64 id() const { return m_id; }
    int image() const { return m_image; }

    NavigationNode* parent() const { return m_parent; }
    int childCount() const { return m_children ? static_cast<int>(m_children->size()) : 0; }
    NavigationNode* child(int row) const { return (*m_children)[static_cast<size_t>(row)].get(); }
    // The position among the parent's children.
    int row() const;

    NavigationNode* append(std::unique_ptr<NavigationNode> child);
    void append(std::vector<std::unique_ptr<NavigationNode>> children);
    void removeChildren(int first, int count);

  private:
    using Children = std::vector<std::unique_ptr<NavigationNode>>;
    Children& children();
    void renumberChildren() const;

    QByteArray m_caption;
    qint64 m_id;
    NavigationNode* m_parent = nullptr;
    std::unique_ptr<Children> m_children;
    // Checked against the parent on use: a removal renumbers the siblings once, when next asked.
    mutable int m_row = 0;
    qint16 m_image;
    NodeKind m_kind;
};

} // namespace models

#pragma once

#include <memory>
#include <vector>

namespace models {

// A node of a tree model that owns its children: Node derives from TreeNode<Node> and adds what it shows.
template <class Node> struct TreeNode {
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    // The position among the parent's children; 0 for the root.
    int row() const {
        if (!parent)
            return 0;
        for (std::size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this)
                return int(i);
        return 0;
    }

    // Makes child the last one of this node; returns it.
    Node* adopt(std::unique_ptr<Node> child) {
        child->parent = static_cast<Node*>(this);
        children.push_back(std::move(child));
        return children.back().get();
    }
};

// The first node under node, in display order, that match accepts; null when none.
template <class Node, class Match> Node* FindNode(Node* node, const Match& match) {
    for (auto& child : node->children) {
        if (match(child.get()))
            return child.get();
        if (Node* found = FindNode(child.get(), match))
            return found;
    }
    return nullptr;
}

} // namespace models

import QtQuick 2.12
import Zento 3.0
import "pages"

// A short-message social network: the feed with likes and reposts, profiles and direct
// messages. The users, posts and messages come from a file of the demo.
App {
    id: app
    objectName: "social-network"

    readonly property var network: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/network.json"))
        return text ? JSON.parse(text) : { "me": "", "users": {}, "posts": [], "messages": [] }
    }
    property var posts: network.posts
    // The ids of the posts liked in this session.
    property var liked: ({})

    function user(id) {
        return network.users[id] || { "name": id, "handle": id, "avatar": "", "bio": "" }
    }

    function avatar(id) {
        return Qt.resolvedUrl("../assets/" + user(id).avatar)
    }

    function toggleLike(postId) {
        var marks = Object.assign({}, liked)
        var on = !marks[postId]
        marks[postId] = on
        liked = marks
        posts = posts.map(function (post) {
            return post.id === postId ? Object.assign({}, post, { "likes": post.likes + (on ? 1 : -1) }) : post
        })
    }

    function addPost(text) {
        var trimmed = String(text).trim()
        if (trimmed === "")
            return
        posts = [{ "id": "own" + Date.now(), "user": network.me, "time": "now", "text": trimmed,
                   "likes": 0, "reposts": 0 }].concat(posts)
    }

    Navigation {
        NavigationItem {
            title: "Home"
            icon: IconType.home

            NavigationStack {
                FeedPage {}
            }
        }

        NavigationItem {
            title: "Messages"
            icon: IconType.envelope

            NavigationStack {
                MessagesPage {}
            }
        }

        NavigationItem {
            title: "Profile"
            icon: IconType.user

            NavigationStack {
                ProfilePage {
                    userId: app.network.me
                }
            }
        }
    }
}

#pragma once

/**
 * \brief The root of every widget.
 *
 * Holds what all widgets share.
 * \note Never made on its own.
 */
class Base
{
public:
    /// The widget's name, never null.
    const char* Name() const;
};

/// A rectangle on the screen.
///
/// Widgets are drawn in the order they were made.
/// @deprecated Use Panel instead.
/// @since 2.1
/// @warning Not thread-safe.
/// @see Base, Panel, https://example.org/widgets
class Widget : public Base
{
public:
    /*!
     * Makes a widget of the given size.
     * \param[in] width  Width in pixels.
     * \param[in] height Height in pixels.
     */
    Widget(int width, int height);
    ~Widget(); ///< Releases the widget's resources.

    //! \brief Changes the size.
    //! \param width The new width.
    //! \param height The new height.
    //! \param depth A parameter Resize does not have.
    //! \return Whether the size changed.
    //! \retval true The widget has its new size.
    //! \retval false The size was refused.
    //! \sa Move(), Base::Name, Nowhere
    bool Resize(int width, int height);

    /** @brief Moves the widget by an offset.
     *
     * Example:
     * @code
     * if (w.Resize(1, 2))
     *     w.Move(3, 4);
     * @endcode
     * @param dx Offset to the right.
     * @param[out] dy Offset downwards.
     */
    void Move(int dx, int dy);

    /// Looks a property up.
    /// \tparam T The type the property is read as.
    /// \param key The property's name.
    /// \returns The property's value, or T() when there is none.
    template <typename T> T Get(const char* key) const;

    int Tag(int mask); ///< A tag in \p mask's bits.
};

class Plain
{
public:
    int Count() const;
    void Reset(int hard);
};

/// 计算 the sum of a and b, in €.
int Compute(int a, int b);

#include "SplineTileChainSolver.h"

#include "SplineTileChainSolverDirection.h"

using SplineTileChain::DirectionOf;

namespace
{
    constexpr int32 MaxUpdates = 16;
    // Higher than FirstLateEndWeightPass, so at least two updates run with the stronger end weight
    // before an early stop is possible.
    constexpr int32 MinUpdates = 10;
    constexpr float ConvergedError = 0.2f;
    // Callers multiply a weight into both the residual and the derivatives, so it enters the
    // normal equations squared: 8 counts as 64 and 45 as 2025.
    constexpr double EarlyEndWeight = 8.0;
    constexpr double LateEndWeight = 45.0;
    constexpr int32 FirstLateEndWeightPass = 8;
    constexpr double SmoothnessPerTileLength = 0.9;
    constexpr double AdvanceWeight = 0.12;
    constexpr double PreferredAdvance = 0.7;
    constexpr double MinAdvance = 0.15;
    // Added to the diagonal of the matrix as they are, not squared like the row weights.
    constexpr double TurnDamping = 1.5;
    constexpr double AdvanceDamping = 0.5;
    constexpr double InvMaxTurnStep = 3.5714285714;    // 1 / 0.28 rad
    constexpr double InvMaxAdvanceStep = 3.3333333333; // 1 / 0.3 tile lengths
    constexpr float CurveWindow = 1.4f;                // tile lengths either side of a tile's curve position
    constexpr double CholeskyFloor = 1e-10;

    // One variable per tile: the turn tiles' turns first, then the slack tiles' advances, each in tile order.
    struct FVariableLayout
    {
        TArray<int32> TurnTiles;
        TArray<int32> SlackTiles;

        // With slack flags 0, 1, 0, 1 the turn tiles are 0 and 2 and the slack tiles 1 and 3, so
        // variable 1 is the turn of tile 2 and variable 2 the advance of tile 1.
        explicit FVariableLayout(const FChainSeed& Seed)
        {
            for (int32 Tile = 0; Tile < Seed.SlackFlags.Num(); ++Tile)
            {
                (Seed.SlackFlags[Tile] == 1 ? SlackTiles : TurnTiles).Add(Tile);
            }
        }

        int32 NumTurns() const { return TurnTiles.Num(); }
        int32 NumVariables() const { return TurnTiles.Num() + SlackTiles.Num(); }
    };

    // The normal equations H x = g of a weighted least-squares problem, gathered row by row. Only the upper
    // triangle of H is gathered until the solve asks for the whole matrix.
    class FNormalEquations
    {
    public:
        // The matrix is dense and stored row by row, so element (Row, Column) sits at Row *
        // NumVariables + Column.
        explicit FNormalEquations(int32 InNumVariables) : NumVariables(InNumVariables)
        {
            Matrix.SetNumZeroed(NumVariables * NumVariables);
            RightHandSide.SetNumZeroed(NumVariables);
        }

        // Needed before each pass: rows accumulate, and the solver has overwritten the matrix,
        // diagonal included, with its factor. The storage is kept.
        void Clear()
        {
            for (double& Value : Matrix)
            {
                Value = 0.0;
            }
            for (double& Value : RightHandSide)
            {
                Value = 0.0;
            }
        }

        // Starts one equation. The terms follow through AddTerm, and nothing reaches the matrix
        // until EndRow.
        void BeginRow(double InResidual)
        {
            Residual = InResidual;
            Terms.Reset();
        }

        // Every row adds its terms for consecutive variables in ascending order, so the upper triangle is the pairs
        // from each term on and they lie side by side along a matrix row.
        void AddTerm(int32 Variable, double Derivative) { Terms.Add({Variable, Derivative}); }

        // O(n^2) a row: raw pointers rather than checked indexing, over contiguous memory that the compiler
        // vectorises.
        void EndRow()
        {
            const int32 NumTerms = Terms.Num();
            if (NumTerms == 0)
            {
                return;
            }
            const int32 First = Terms[0].Variable;
            check(Terms.Last().Variable - First == NumTerms - 1);
            Derivatives.SetNumUninitialized(NumTerms);
            double* const RowDerivatives = Derivatives.GetData();
            for (int32 Term = 0; Term < NumTerms; ++Term)
            {
                RowDerivatives[Term] = Terms[Term].Derivative;
            }
            for (int32 RowTerm = 0; RowTerm < NumTerms; ++RowTerm)
            {
                const double Derivative = RowDerivatives[RowTerm];
                RightHandSide[First + RowTerm] -= Residual * Derivative;
                double* const MatrixRow = Matrix.GetData() + (First + RowTerm) * NumVariables + First;
                for (int32 ColumnTerm = RowTerm; ColumnTerm < NumTerms; ++ColumnTerm)
                {
                    MatrixRow[ColumnTerm] += Derivative * RowDerivatives[ColumnTerm];
                }
            }
        }

        void AddToDiagonal(int32 Variable, double Value) { Matrix[Variable * NumVariables + Variable] += Value; }

        // Row <= Column: the upper triangle.
        void AddToEntry(int32 Row, int32 Column, double Value) { Matrix[Row * NumVariables + Column] += Value; }
        // Entry (0, Column); the entry of row r lies r * GetNumVariables() further on.
        double* ColumnOfUpperTriangle(int32 Column) { return Matrix.GetData() + Column; }
        int32 GetNumVariables() const { return NumVariables; }
        void AddToRightHandSide(int32 Variable, double Value) { RightHandSide[Variable] += Value; }

        // Copies the upper triangle over the lower one, so it has to come after the last row of a
        // pass. The reference is to the member itself, which the solver then uses as its
        // workspace.
        TArray<double>& MirroredMatrix()
        {
            for (int32 Row = 0; Row < NumVariables; ++Row)
            {
                for (int32 Column = 0; Column < Row; ++Column)
                {
                    Matrix[Row * NumVariables + Column] = Matrix[Column * NumVariables + Row];
                }
            }
            return Matrix;
        }

        const TArray<double>& GetRightHandSide() const { return RightHandSide; }

    private:
        struct FTerm
        {
            int32 Variable = 0;
            double Derivative = 0.0;
        };

        int32 NumVariables = 0;
        TArray<double> Matrix;
        TArray<double> RightHandSide;
        double Residual = 0.0;
        TArray<FTerm> Terms;
        TArray<double> Derivatives;
    };

    // The predicted end must land on the target's back edge.
    void AddEndRows(FNormalEquations& System, const FVariableLayout& Layout, const FFKResult& Chain,
                    const FEndPred& End, const TVector2<double>& ChainEnd, double Weight, float HalfWidth)
    {
        const TVector2<double>& Tip = Chain.EndPosition;
        // Already a derivative, which is why Swing adds it without turning it: an offset of Side *
        // HalfWidth * (sin h, -cos h) changes with h by Side * HalfWidth * (cos h, sin h).
        const TVector2<double> FinalEdge = DirectionOf(Chain.EndHeading) * (double(End.Side) * HalfWidth);
        // One equation for X and one for Y, each with a term for every variable, since each turn
        // and each advance moves the end.
        for (int32 Axis = 0; Axis < 2; ++Axis)
        {
            System.BeginRow(Weight * (End.Position[Axis] - ChainEnd[Axis]));
            for (int32 Variable = 0; Variable < Layout.NumTurns(); ++Variable)
            {
                // Turning a joint swings everything after it about the joint's pivot, the final edge included.
                const TVector2<double>& Pivot = Chain.Pivots[Layout.TurnTiles[Variable]];
                // An offset (x, y) from the pivot moves by (-y, x) per radian. A tip 100 units
                // straight ahead along X moves 100 units along Y.
                const TVector2<double> Swing(FinalEdge.X - (Tip.Y - Pivot.Y), (Tip.X - Pivot.X) + FinalEdge.Y);
                System.AddTerm(Variable, Weight * Swing[Axis]);
            }
            for (int32 Slack = 0; Slack < Layout.SlackTiles.Num(); ++Slack)
            {
                // A longer advance shifts everything after it along that tile's own heading, one
                // unit for one unit.
                const TVector2<double> Push = DirectionOf(Chain.Headings[Layout.SlackTiles[Slack]]);
                System.AddTerm(Layout.NumTurns() + Slack, Weight * Push[Axis]);
            }
            System.EndRow();
        }
    }

    // A final turn beyond the joint limit is taken up by the joints: the final turn shrinks by what any joint adds.
    void AddTurnExcessRow(FNormalEquations& System, const FVariableLayout& Layout, float FinalTurn, double Weight,
                          float TileLength)
    {
        float Excess = 0.0f;
        if (FinalTurn > FSplineTileChainSolver::MaxAngle)
        {
            Excess = FinalTurn - FSplineTileChainSolver::MaxAngle;
        }
        else if (FinalTurn < -FSplineTileChainSolver::MaxAngle)
        {
            Excess = FinalTurn + FSplineTileChainSolver::MaxAngle;
        }
        // Within the limit the row is left out altogether, so the final turn is free there. The
        // exact comparison holds because Excess stays at its initial zero unless a limit is
        // passed.
        if (Excess == 0.0f)
        {
            return;
        }
        // The tile length turns radians into a distance comparable with the position rows: an
        // excess of 0.05 rad at weight 8 and tile length 800 gives a residual of 320.
        System.BeginRow(Weight * TileLength * Excess);
        for (int32 Variable = 0; Variable < Layout.NumTurns(); ++Variable)
        {
            System.AddTerm(Variable, -Weight * TileLength);
        }
        System.EndRow();
    }

    // The sideways distance of a tile's end from the curve point it follows.
    struct FCurveRow
    {
        double Residual = 0.0;
        float Heading = 0.0f;
        TVector2<double> Direction;
    };

    // A turn's derivatives d over the rows from its tile on: the sums of d^2, d c and d times the residual.
    struct FTurnSums
    {
        TVector2<double> Pivot = TVector2<double>(0.0, 0.0);
        double Squares = 0.0;
        TVector2<double> Along = TVector2<double>(0.0, 0.0);
        double Residual = 0.0;

        void Add(const TVector2<double>& End, const FCurveRow& Row)
        {
            const double Derivative = (End - Pivot) | Row.Direction;
            Squares += Derivative * Derivative;
            Along += Row.Direction * Derivative;
            Residual += Row.Residual * Derivative;
        }
    };

    // A slack tile's derivative times (end - origin) . c, and times c, summed from a row to the last.
    struct FSuffixSum
    {
        double AlongEnd = 0.0;
        TVector2<double> Direction = TVector2<double>(0.0, 0.0);
    };

    // Row j touches every variable of the tiles up to j, so gathered row by row the curve rows cost O(n^3); here
    // they are gathered per variable in O(n^2). A turn's derivative in row j is (end_j - pivot_k) . c_j, so two
    // turns k before l differ there by (pivot_l - pivot_k) . c_j, and the sum of their products over the rows
    // from l's tile on is E_l + (pivot_l - pivot_k) . G_l with E_l = sum d_l^2 and G_l = sum d_l c_j.
    void AddCurveRows(FNormalEquations& System, const FVariableLayout& Layout, const FFKResult& Chain,
                      const TArray<FCurveRow>& CurveRows, TArray<double>& SlackDerivatives,
                      TArray<FSuffixSum>& SuffixSums)
    {
        // O(n^2): raw pointers rather than checked indexing.
        const int32 NumTiles = CurveRows.Num();
        const int32 NumTurns = Layout.NumTurns();
        const FCurveRow* const Rows = CurveRows.GetData();
        const TVector2<double>* const Ends = Chain.TileEnds.GetData();
        const TVector2<double>* const Pivots = Chain.Pivots.GetData();
        const int32* const TurnTiles = Layout.TurnTiles.GetData();
        // Two turns at a time: each sum still runs over its rows in order, but the two do not wait on each other.
        FTurnSums Pair[2];
        for (int32 Later = 0; Later < NumTurns; Later += 2)
        {
            const int32 NumInStep = FMath::Min(2, NumTurns - Later);
            for (int32 InStep = 0; InStep < NumInStep; ++InStep)
            {
                Pair[InStep] = FTurnSums();
                Pair[InStep].Pivot = Pivots[TurnTiles[Later + InStep]];
            }
            const int32 SharedRow = TurnTiles[Later + NumInStep - 1];
            for (int32 Row = TurnTiles[Later]; Row < SharedRow; ++Row)
            {
                Pair[0].Add(Ends[Row], Rows[Row]);
            }
            if (NumInStep == 2)
            {
                for (int32 Row = SharedRow; Row < NumTiles; ++Row)
                {
                    Pair[0].Add(Ends[Row], Rows[Row]);
                    Pair[1].Add(Ends[Row], Rows[Row]);
                }
            }
            else
            {
                for (int32 Row = SharedRow; Row < NumTiles; ++Row)
                {
                    Pair[0].Add(Ends[Row], Rows[Row]);
                }
            }
            for (int32 InStep = 0; InStep < NumInStep; ++InStep)
            {
                const int32 Turn = Later + InStep;
                const FTurnSums& Sum = Pair[InStep];
                System.AddToRightHandSide(Turn, -Sum.Residual);
                double* const Column = System.ColumnOfUpperTriangle(Turn);
                for (int32 Earlier = 0; Earlier <= Turn; ++Earlier)
                {
                    const TVector2<double> Between = Sum.Pivot - Pivots[TurnTiles[Earlier]];
                    Column[Earlier * System.GetNumVariables()] += Sum.Squares + (Between | Sum.Along);
                }
            }
        }

        // A slack tile's derivative is sin(heading - curve heading); there are only one or two of them. Its products
        // with a turn's derivatives sum from the later of the two tiles on, so sums from each row to the end give
        // them all at once; they are taken about the first pivot, within the chain, not about the world's origin.
        const int32 NumSlack = Layout.SlackTiles.Num();
        const TVector2<double> Origin = NumTiles > 0 ? Pivots[0] : TVector2<double>(0.0, 0.0);
        SlackDerivatives.SetNumUninitialized(NumSlack * NumTiles);
        SuffixSums.SetNumUninitialized(NumTiles);
        FSuffixSum* const Sums = SuffixSums.GetData();
        for (int32 Slack = 0; Slack < NumSlack; ++Slack)
        {
            const int32 SlackTile = Layout.SlackTiles[Slack];
            double* const Derivatives = SlackDerivatives.GetData() + Slack * NumTiles;
            double SumResidual = 0.0;
            FSuffixSum Running;
            for (int32 Row = NumTiles - 1; Row >= SlackTile; --Row)
            {
                Derivatives[Row] = FMath::Sin(Chain.Headings[SlackTile] - Rows[Row].Heading);
                SumResidual += Rows[Row].Residual * Derivatives[Row];
                Running.AlongEnd += Derivatives[Row] * ((Ends[Row] - Origin) | Rows[Row].Direction);
                Running.Direction += Rows[Row].Direction * Derivatives[Row];
                Sums[Row] = Running;
            }
            System.AddToRightHandSide(NumTurns + Slack, -SumResidual);
            for (int32 Turn = 0; Turn < NumTurns; ++Turn)
            {
                const int32 TurnTile = TurnTiles[Turn];
                const FSuffixSum& Sum = Sums[FMath::Max(SlackTile, TurnTile)];
                System.AddToEntry(Turn, NumTurns + Slack, Sum.AlongEnd - ((Pivots[TurnTile] - Origin) | Sum.Direction));
            }
            for (int32 Earlier = 0; Earlier <= Slack; ++Earlier)
            {
                const double* const EarlierDerivatives = SlackDerivatives.GetData() + Earlier * NumTiles;
                double Sum = 0.0;
                for (int32 Row = FMath::Max(SlackTile, Layout.SlackTiles[Earlier]); Row < NumTiles; ++Row)
                {
                    Sum += EarlierDerivatives[Row] * Derivatives[Row];
                }
                System.AddToEntry(NumTurns + Earlier, NumTurns + Slack, Sum);
            }
        }
    }

    // Neighbouring joints turn alike, the last joint matches the final turn, and slack tiles lean towards 0.7 W.
    void AddShapeRows(FNormalEquations& System, const FVariableLayout& Layout, const FChainSeed& Seed,
                      float FinalTurn, float TileLength)
    {
        const double Smoothness = SmoothnessPerTileLength * double(TileLength);
        // Neighbours here are successive turn tiles, even with slack tiles between them. Fewer
        // than two turns give no pairs.
        for (int32 Variable = 0; Variable + 1 < Layout.NumTurns(); ++Variable)
        {
            System.BeginRow(Smoothness * (double(Seed.Turns[Layout.TurnTiles[Variable + 1]]) -
                                          double(Seed.Turns[Layout.TurnTiles[Variable]])));
            System.AddTerm(Variable, -Smoothness);
            System.AddTerm(Variable + 1, Smoothness);
            System.EndRow();
        }
        if (Layout.NumTurns() > 0)
        {
            const int32 Last = Layout.NumTurns() - 1;
            System.BeginRow(Smoothness * (double(FinalTurn) - double(Seed.Turns[Layout.TurnTiles[Last]])));
            for (int32 Variable = 0; Variable < Layout.NumTurns(); ++Variable)
            {
                // Any added turn lowers the final turn by the same amount, hence -1. The last
                // joint also appears in the residual itself with a minus sign, hence -2.
                System.AddTerm(Variable, Variable == Last ? -2.0 * Smoothness : -Smoothness);
            }
            System.EndRow();
        }
        for (int32 Slack = 0; Slack < Layout.SlackTiles.Num(); ++Slack)
        {
            const double Advance = Seed.Advances[Layout.SlackTiles[Slack]];
            // For a tile length of 800 the preferred advance is 560, so an advance of 400 gives a
            // residual of 0.12 * -160 = -19.2.
            System.BeginRow(AdvanceWeight * (Advance - PreferredAdvance * double(TileLength)));
            System.AddTerm(Layout.NumTurns() + Slack, AdvanceWeight);
            System.EndRow();
        }
    }

    // Changes the diagonal but not the right-hand side, so steps get shorter while a chain that
    // already balances its goals stays put. It also gives a nonzero diagonal to a variable that no
    // other row constrains strongly.
    void AddDamping(FNormalEquations& System, const FVariableLayout& Layout)
    {
        for (int32 Variable = 0; Variable < Layout.NumVariables(); ++Variable)
        {
            System.AddToDiagonal(Variable, Variable < Layout.NumTurns() ? TurnDamping : AdvanceDamping);
        }
    }

    // Moves every variable by the step, scaled down so that no turn changes by more than 0.28 rad and no advance
    // by more than 0.3 W.
    void ApplyStep(FChainSeed& Seed, const FVariableLayout& Layout, const TArray<double>& Step, float TileLength)
    {
        double Scale = 1.0;
        for (int32 Variable = 0; Variable < Layout.NumVariables(); ++Variable)
        {
            // One common divisor keeps the step's direction. A largest turn step of 0.56 rad gives
            // a scale of 2, which halves all the steps, advances included; a scale below 1 is
            // never used, so small steps are not enlarged.
            Scale = FMath::Max(Scale, Variable < Layout.NumTurns()
                                          ? FMath::Abs(Step[Variable]) * InvMaxTurnStep
                                          : FMath::Abs(Step[Variable]) * InvMaxAdvanceStep / double(TileLength));
        }
        for (int32 Variable = 0; Variable < Layout.NumTurns(); ++Variable)
        {
            float& Turn = Seed.Turns[Layout.TurnTiles[Variable]];
            // The limits are applied to each variable after scaling, so a joint at its limit stops
            // there while the others still move.
            Turn = float(FMath::Clamp(double(Turn) + Step[Variable] / Scale, -double(FSplineTileChainSolver::MaxAngle),
                                      double(FSplineTileChainSolver::MaxAngle)));
        }
        for (int32 Slack = 0; Slack < Layout.SlackTiles.Num(); ++Slack)
        {
            float& Advance = Seed.Advances[Layout.SlackTiles[Slack]];
            const double Moved = double(Advance) + Step[Layout.NumTurns() + Slack] / Scale;
            // For a tile length of 800 this keeps the advance between 120 and 800.
            Advance = float(FMath::Max(FMath::Min(Moved, double(TileLength)), MinAdvance * double(TileLength)));
        }
    }

    bool IsFiniteStep(const TArray<double>& Step)
    {
        return !Step.ContainsByPredicate([](double Value) { return !FMath::IsFinite(Value); });
    }
} // namespace

float FSplineTileChainSolver::RunGaussNewton(const TArray<FChainSample>& Samples, const TVector2<double>& ChainStart,
                                             float StartHeading, const TVector2<double>& ChainEnd, float EndHeading,
                                             float TileLength, FChainSeed& Seed)
{
    const FVariableLayout Layout(Seed);
    const float HalfWidth = TileLength / 2.0f;
    FNormalEquations System(Layout.NumVariables());
    TArray<FCurveRow> CurveRows;
    TArray<double> SlackDerivatives;
    TArray<FSuffixSum> SuffixSums;
    for (int32 Pass = 0;; ++Pass)
    {
        const FFKResult Chain = ForwardKinAll(ChainStart, StartHeading, Seed, TileLength, false);
        const FEndPred End = PredictEnd(Chain.EndPosition, Chain.EndHeading, EndHeading, TileLength);
        const float EndError = float((ChainEnd - End.Position).Size());
        // The error measured after the last update too, so that it always belongs to the chain left in the seed.
        if (Pass == MaxUpdates || (EndError < ConvergedError && Pass >= MinUpdates))
        {
            return EndError;
        }

        System.Clear();
        const double EndWeight = Pass < FirstLateEndWeightPass ? EarlyEndWeight : LateEndWeight;
        AddEndRows(System, Layout, Chain, End, ChainEnd, EndWeight, HalfWidth);
        AddTurnExcessRow(System, Layout, End.Delta, EndWeight, TileLength);
        CurveRows.SetNum(Chain.TileEnds.Num());
        for (int32 Tile = 0; Tile < Chain.TileEnds.Num(); ++Tile)
        {
            int32 SampleIndex = 0;
            float ArcLength = 0.0f;
            NearestInWindow(Samples, Seed.ArcPositions[Tile] - CurveWindow * TileLength,
                            Seed.ArcPositions[Tile] + CurveWindow * TileLength, Chain.TileEnds[Tile], SampleIndex,
                            ArcLength);
            Seed.ArcPositions[Tile] = ArcLength;
            const FChainSample& Sample = Samples[SampleIndex];
            FCurveRow& Row = CurveRows[Tile];
            Row.Heading = Sample.Heading;
            Row.Direction = DirectionOf(Sample.Heading);
            Row.Residual = LeftNormal(Sample.Heading) | (Chain.TileEnds[Tile] - TVector2<double>(Sample.X, Sample.Y));
        }
        AddCurveRows(System, Layout, Chain, CurveRows, SlackDerivatives, SuffixSums);
        AddShapeRows(System, Layout, Seed, End.Delta, TileLength);
        AddDamping(System, Layout);

        const TArray<double> Step =
            SolveSPD(System.MirroredMatrix(), System.GetRightHandSide(), Layout.NumVariables());
        // Clamping would turn a NaN step into joints at their limits; keep the chain as it is instead.
        if (!IsFiniteStep(Step))
        {
            return EndError;
        }
        ApplyStep(Seed, Layout, Step, TileLength);
    }
}

TArray<double> FSplineTileChainSolver::SolveSPD(TArray<double>& A, const TArray<double>& B, int32 N)
{
    check(A.Num() >= N * N && B.Num() >= N);
    // O(n^3): raw pointers rather than checked indexing.
    double* const Data = A.GetData();
    const auto Row = [Data, N](int32 Index) { return Data + Index * N; };
    // Cholesky factor in the lower triangle; the floor keeps a singular or slightly indefinite matrix from taking
    // the root of a negative number. Columns are finished a panel of four at a time and subtracted from the rows
    // below together, through copies of the columns, so the innermost loop runs along a row and reads and writes
    // each entry once per panel: every entry still takes its products one by one in column order, as a dot
    // product over the row would give them.
    constexpr int32 PanelWidth = 4;
    TArray<double> Columns;
    Columns.SetNumUninitialized(PanelWidth * N);
    double* Copies[PanelWidth];
    for (int32 Copy = 0; Copy < PanelWidth; ++Copy)
    {
        Copies[Copy] = Columns.GetData() + Copy * N;
    }
    for (int32 Start = 0; Start < N; Start += PanelWidth)
    {
        const int32 Width = FMath::Min(PanelWidth, N - Start);
        for (int32 InPanel = 0; InPanel < Width; ++InPanel)
        {
            const int32 Index = Start + InPanel;
            for (int32 Earlier = 0; Earlier < InPanel; ++Earlier)
            {
                const double* const Copy = Copies[Earlier];
                for (int32 Lower = Index; Lower < N; ++Lower)
                {
                    Row(Lower)[Index] -= Copy[Lower] * Copy[Index];
                }
            }
            double* const Diagonal = Row(Index) + Index;
            *Diagonal = FMath::Sqrt(FMath::Max(*Diagonal, CholeskyFloor));
            double* const Copy = Copies[InPanel];
            for (int32 Lower = Index + 1; Lower < N; ++Lower)
            {
                double& Entry = Row(Lower)[Index];
                Entry /= *Diagonal;
                Copy[Lower] = Entry;
            }
        }
        const int32 Next = Start + Width;
        if (Next >= N)
        {
            break;
        }
        const double* const C0 = Copies[0];
        const double* const C1 = Copies[1];
        const double* const C2 = Copies[2];
        const double* const C3 = Copies[3];
        for (int32 Lower = Next; Lower < N; ++Lower)
        {
            double* const LowerRow = Row(Lower);
            const double S0 = C0[Lower];
            const double S1 = C1[Lower];
            const double S2 = C2[Lower];
            const double S3 = C3[Lower];
            for (int32 M = Next; M <= Lower; ++M)
            {
                LowerRow[M] = (((LowerRow[M] - S0 * C0[M]) - S1 * C1[M]) - S2 * C2[M]) - S3 * C3[M];
            }
        }
    }

    // Forward through the factor a column at a time, so that no sum waits on the one before it; each entry still
    // takes its products in column order.
    TArray<double> Y = B;
    Y.SetNum(N);
    double* const Solved = Y.GetData();
    for (int32 Column = 0; Column < N; ++Column)
    {
        Solved[Column] /= Row(Column)[Column];
        for (int32 Lower = Column + 1; Lower < N; ++Lower)
        {
            Solved[Lower] -= Row(Lower)[Column] * Solved[Column];
        }
    }
    // Back through the transposed factor a row at a time, for the same reason. Here each entry takes the products
    // of the later unknowns from the last one back, the reverse of a dot product's order: the same sums, rounded
    // in another order.
    for (int32 Index = N - 1; Index >= 0; --Index)
    {
        const double* const FactorRow = Row(Index);
        Solved[Index] /= FactorRow[Index];
        for (int32 M = 0; M < Index; ++M)
        {
            Solved[M] -= FactorRow[M] * Solved[Index];
        }
    }
    return Y;
}
